/*
 * Runs one offer of support cards from its opening to its close report. Init fills the slots with
 * tiles, a tap leads to PickCard, and that passes the card to the controller and closes the panel
 * through CloseSteps. Activation pauses the game; ReportClosed has the time scale recalculated and
 * tells the controller that the panel is gone. The flags picked_ and closeReported_ keep a panel
 * to one pick and one report, even if it is destroyed midway.
 */
#include "cards/support/SupportCardPanel.h"

#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardUI.h"
#include "core/time/TimeController.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "online/ads/AdsController.h"

void SupportCardPanel::OnCreated() {
    BigPopup::OnCreated();
    Ref<SupportCardPanel> self(this);
    if (Button* reroll = rerollButton.Get())
        reroll->onClick.Add([self] {
            if (SupportCardPanel* panel = self.Get()) panel->WatchAdsReRoll();
        });
    if (Button* tutorial = rerollTutorialButton.Get()) tutorial->GetGameObject()->SetActive(false);
}

void SupportCardPanel::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* time = TIME_CONTROLLER()) time->PauseTimeScale();
}

void SupportCardPanel::OnDestroyed() {
    // Gone without its close (every popup cleared at the battle's end): the game must not
    // stay paused, and the controller must be free to offer again.
    if (!closeReported_) {
        closeReported_ = true;
        // Only the panel the controller holds: a stale one must not clear a newer offer.
        SupportCardController* cards = SupportCardController::CachedInstance();
        SupportCardPanel* held = cards ? cards->supportCardPanel.Get() : nullptr;
        // With no panel held there is no newer offer to disturb, so the report goes out as well.
        if (!held || held == this) ReportClosed();
    }
    BigPopup::OnDestroyed();
}

void SupportCardPanel::ReportClosed() {
    if (TimeController* time = TimeController::Instance()) time->CalculateTimeScale();
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->OnSupportCardPanelClosed();
}

void SupportCardPanel::Open() {
    BigPopup::Open();
    Ref<SupportCardPanel> self(this);
    Tween::DelayedCall(kShowingDelay, [self] {
        SupportCardPanel* panel = self.Get();
        // Until this runs, Close does nothing. A pick made during the delay has already closed the
        // panel, and the flags keep this late call from marking it as showing again.
        if (panel && !panel->picked_ && !panel->closeReported_) panel->panelShowing = true;
    });
}

void SupportCardPanel::OnOpen(std::function<void()> complete) {
    // Makes a hide that is still running out of date, so its delayed end is dropped.
    ++animationToken_;
    isClosing = false;
    GetGameObject()->SetActive(true);
    Animator* a = animator.Get();
    if (!a) {
        if (complete) complete();
        return;
    }
    a->SetTrigger("OnShow");
    if (complete) Tween::DelayedCall(kOpenAnimationSeconds, std::move(complete));
}

void SupportCardPanel::OnClose(std::function<void()> complete) {
    // A second close during the hide is dropped along with its callback. CloseSteps clears
    // isClosing first to get past this.
    if (isClosing) return;
    Animator* a = animator.Get();
    if (!a) {
        Destroy(GetGameObject());
        if (complete) complete();
        return;
    }
    a->SetTrigger("OnHide");
    isClosing = true;
    // If this close takes token 2 and the panel reopens, the token becomes 3, and the delayed call
    // sees the mismatch and returns without completing. If the panel is gone altogether,
    // `complete` still runs.
    const unsigned token = ++animationToken_;
    Ref<SupportCardPanel> self(this);
    Tween::DelayedCall(kCloseAnimationSeconds, [self, token, complete = std::move(complete)] {
        SupportCardPanel* panel = self.Get();
        if (panel && panel->animationToken_ != token) return;
        if (complete) complete();
        if (panel) panel->isClosing = false;
    });
}

void SupportCardPanel::Init(const std::vector<SupportCard*>& cards) {
    SupportCardController* controller = SupportCardController::CachedInstance();
    // No picks yet shows 2, one pick shows 3, two picks show 4.
    if (Text* level = expLevelText.Get())
        level->SetText(std::to_string((controller ? controller->selectionsInCurrentAge : 0) + 2));
    // Old tiles go first, so a repeated Init on an open panel replaces the offer.
    for (const Ref<SupportCardUI>& tile : spawnedCardUIs)
        if (SupportCardUI* t = tile.Get()) Destroy(t->GetGameObject());
    spawnedCardUIs.clear();
    Transform* container = cardContainer.Get();
    if (!container || !cardUITemplate) return;
    GameObject* slots = container->GetGameObject();
    // The shorter of the two lists decides: two cards leave the third slot empty, and a fourth
    // card would get no tile.
    for (size_t i = 0; i < cards.size() && i < slots->ChildCount(); ++i) {
        SupportCardUI* tile = Instantiate(cardUITemplate, slots->Child(i));
        if (!tile) continue;
        tile->GetGameObject()->SetName("SupportCardTile_" + std::to_string(i));
        tile->Init(cards[i]);
        Ref<SupportCardPanel> self(this);
        Ref<SupportCardUI> tileRef(tile);
        SupportCard* card = cards[i];
        tile->onClick = [self, tileRef, card] {
            if (SupportCardPanel* panel = self.Get()) panel->PickCard(tileRef.Get(), card);
        };
        spawnedCardUIs.emplace_back(tile);
    }
}

void SupportCardPanel::PickCard(SupportCardUI* ui, SupportCard* card) {
    // One pick per panel: the box takes no more taps, and a call that still arrives is dropped.
    if (picked_ || closeReported_) return;
    // Set before the controller is called, so a pick arriving during that call is dropped too.
    picked_ = true;
    if (CanvasGroup* box = boxCanvasGroup.Get()) box->blocksRaycasts = false;
    if (SupportCardController* controller = SupportCardController::CachedInstance())
        controller->OnSupportCardPicked(card);
    if (ui) ui->SpawnCardIcon(card);
    CloseSteps();
}

// For closing without a pick. PickCard skips this check and calls CloseSteps itself.
void SupportCardPanel::Close() {
    if (!panelShowing) return;
    CloseSteps();
}

void SupportCardPanel::CloseSteps() {
    panelShowing = false;
    // Covered by another popup, the panel's hide may be running: the close goes ahead.
    isClosing = false;
    // Set before the close, which may destroy the panel: OnDestroyed would otherwise report a
    // second time.
    closeReported_ = true;
    BigPopup::Close();
    // Captures nothing of the panel, so the report still goes out if the panel is destroyed during
    // the delay.
    Tween::DelayedCall(kAfterCloseDelay, [] { ReportClosed(); });
}

void SupportCardPanel::WatchAdsReRoll() {
    if (isClosing || picked_ || numberOfTimesWatchAds <= 0) return;
    AdsController* ads = ADS();
    if (!ads) return;
    // The panel may be gone when the ad calls back, hence the Ref and the fresh lookup of the
    // controller.
    Ref<SupportCardPanel> self(this);
    ads->ShowRewardedAd(
        {},
        [self] {
            if (SupportCardController* controller = SupportCardController::CachedInstance())
                controller->RerollSupportCard();
            if (SupportCardPanel* panel = self.Get()) {
                // Counted in the callback, not at the tap, so an ad that never calls back uses up
                // no reroll.
                panel->numberOfTimesWatchAds -= 1;
                panel->UpdateStatus();
            }
        },
        "support_card_reroll");
}

void SupportCardPanel::UpdateStatus() {
    if (Button* reroll = rerollButton.Get())
        reroll->GetGameObject()->SetActive(numberOfTimesWatchAds > 0);
}

// Swaps the two buttons, which share one place. A later UpdateStatus with rerolls left would show
// the normal one again.
void SupportCardPanel::ShowRerollTutorialButton() {
    if (Button* tutorial = rerollTutorialButton.Get()) tutorial->GetGameObject()->SetActive(true);
    if (Button* reroll = rerollButton.Get()) reroll->GetGameObject()->SetActive(false);
}
