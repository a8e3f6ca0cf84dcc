/*
 * Runs a tappable reward across the screen and ties its fate to the offer it opens. The template's
 * Init makes a copy that flies and destroys itself on arrival. A tap stops that flight and hands
 * the panel to FlyingRewardPopup, whose Close sends it on its way again, whether the reward was
 * taken or not.
 */
#include "battle/popups/FlyingRewardPanel.h"

#include "battle/popups/ButtonBinding.h"
#include "core/popups/PopupController.h"
#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "online/ads/AdsController.h"
#include "progression/items/Item.h"

FlyingRewardPanel* FlyingRewardPanel::Init(const ItemStack& flyingReward, Transform* parent) const {
    FlyingRewardPanel* copy = Instantiate(this, parent ? parent->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    if (parent) copy->GetGameObject()->SetSiblingIndex(0);
    // The reward is set before the flight starts, since a tap passes it on to the popup.
    copy->reward = flyingReward;
    copy->Fly();
    return copy;
}

void FlyingRewardPanel::OnCreated() {
    if (GameObject* o = rewardObject.Get())
        if (auto* button = o->GetComponent<Button>()) {
            Ref<FlyingRewardPanel> self(this);
            button->onClick.Add([self] {
                if (FlyingRewardPanel* live = self.Get()) live->OpenFlyingRewardPopup();
            });
        }
}

void FlyingRewardPanel::Fly() {
    GameObject* o = rewardObject.Get();
    if (!o || !startTransform || !endTransform) return;
    Transform* t = o->GetTransform();
    t->SetPosition(startTransform->Position());
    Ref<FlyingRewardPanel> self(this);
    // Only x is tweened, so the object keeps the start's height. InQuad starts slowly: after 4.5
    // of the 9 seconds it has covered a quarter of the way.
    flight_ = Tween::LocalMoveX(t, endTransform->LocalPosition().x, kFlySeconds)
                  .SetEase(Ease::InQuad)
                  .SetUpdate(true)
                  .OnComplete([self] {
                      if (FlyingRewardPanel* live = self.Get()) Destroy(live->GetGameObject());
                  });
}

void FlyingRewardPanel::OpenFlyingRewardPopup() {
    GameObject* o = rewardObject.Get();
    // Nothing here turns the button on again, so one panel opens its offer at most once, even
    // while it flies off after a cancel.
    if (o)
        if (auto* button = o->GetComponent<Button>()) button->interactable = false;
    // Ending the flight here keeps its arrival from destroying the panel while the offer is open,
    // as the popup needs it for FlyAway.
    flight_.Kill();
    PopupController* popups = POPUP();
    if (!popups) return;
    if (auto* popup = popups->ShowPopup(popups->flyingRewardPopup))
        popup->Init(reward, rewardsIconSprite, this);
}

void FlyingRewardPanel::FlyAway() {
    GameObject* o = rewardObject.Get();
    // With nothing to move or nowhere to go, the panel is destroyed at once instead of on arrival.
    if (!o || !endTransform) {
        Destroy(GetGameObject());
        return;
    }
    Ref<FlyingRewardPanel> self(this);
    Tween::LocalMoveX(o->GetTransform(), endTransform->LocalPosition().x, kLeaveSeconds)
        .SetEase(Ease::OutQuad)
        .SetUpdate(true)
        .OnComplete([self] {
            if (FlyingRewardPanel* live = self.Get()) Destroy(live->GetGameObject());
        });
}

void FlyingRewardPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(collectRewardButton, this, &FlyingRewardPopup::CollectReward);
    // BindClick deduces one type from both owner and method, hence the cast; Close is virtual, so
    // the click still reaches the override below.
    BindClick(cancelButton, static_cast<BigPopup*>(this), &BigPopup::Close);
    BindClick(exitButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void FlyingRewardPopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
}

void FlyingRewardPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

void FlyingRewardPopup::Init(const ItemStack& flyingReward, const std::string& iconSprite,
                             FlyingRewardPanel* panel) {
    reward = flyingReward;
    flyingRewardPanel.Reset(panel);
    if (Image* i = rewardsIconImage.Get()) {
        i->SetSprite(iconSprite);
        i->SetNativeSize();
    }
    if (Image* i = rewardIconImage.Get(); i && reward.item) i->SetSprite(reward.item->iconSprite);
    if (Text* t = rewardAmountText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(reward.CalculatedAmount())));
}

void FlyingRewardPopup::CollectReward() {
    if (granted_) return;
    Ref<FlyingRewardPopup> self(this);
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd(
            {},
            [self] {
                if (FlyingRewardPopup* live = self.Get()) live->Grant();
            },
            "claim_flying_reward");
}

void FlyingRewardPopup::Grant() {
    // CollectReward sets no flag when it asks for an ad, so more than one request may be answered;
    // this check lets only the first one pay.
    if (granted_) return;
    granted_ = true;
    // With all three buttons off, the popup stays open until the reward's icons have landed and
    // the callback closes it.
    for (const Ref<Button>* b : {&collectRewardButton, &cancelButton, &exitButton})
        if (Button* button = b->Get()) button->interactable = false;
    if (!reward.item) {
        Close();
        return;
    }
    Ref<FlyingRewardPopup> self(this);
    Transform* from = collectRewardButton ? collectRewardButton->GetTransform() : GetTransform();
    Transform* to = rewardsIconImage ? rewardsIconImage->GetTransform() : nullptr;
    reward.item->Add(
        reward.CalculatedAmount(), from, to,
        [self] {
            if (FlyingRewardPopup* live = self.Get()) live->Close();
        },
        "claim_flying_reward");
    // A grant without flying icons never calls back: close now.
    if (!from) Close();
}

void FlyingRewardPopup::Close() {
    // Close can come from a button or from the grant's callback; a repeat must not send the panel
    // off a second time.
    if (isClosing) return;
    BigPopup::Close();
    if (FlyingRewardPanel* panel = flyingRewardPanel.Get()) panel->FlyAway();
    flyingRewardPanel.Reset();
}
