/*
 * Builds the battle's popups in code and hands them to the popup controller as templates. Build
 * goes popup by popup: it makes a frame of the right type, fills its panel with labels, images and
 * buttons, stores these in the popup's fields, then gives the root away through AdoptTemplate and
 * puts the result in the controller's slot. The win and lose popups share one builder,
 * ResultPopup, as they differ here only in type, name and title. The chest popup also takes a
 * reward template, made by MakeRewardTemplate.
 */
#include "battle/popups/BattlePopupLayout.h"

#include <string>

#include "battle/chests/BattleChestsProgressBar.h"
#include "battle/popups/FlyingRewardPanel.h"
#include "battle/popups/LosePopup.h"
#include "battle/popups/PauseBattlePopup.h"
#include "battle/popups/WinPopup.h"
#include "battle/popups/X2SpeedPopup.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/RewardObject.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/widgets/AdButton.h"
#include "core/widgets/ButtonPress.h"
#include "engine/ui/LayoutGroup.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/UIBoosterActive.h"

using namespace UiBuild;

namespace {
Button* PanelButton(GameObject* panel, const std::string& name, Vector2 position,
                    const std::string& sprite, const std::string& term) {
    // One size and one font size for the panel buttons, so callers choose only place, sprite and
    // term. The ButtonPress added next must be pointed at the button it serves.
    Button* b = MakeButton(name, panel, {560, 140}, position, sprite, term, 48);
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

// A rewarded offer's button: its ad mark shows only while ads are on; with ads off the offer
// pays at once, and the button says so by its look.
Button* AdOffer(Button* button) {
    GameObject* mark = Box("AdIcon", button->GetGameObject(), {64, 64}, {-230, 0});
    AddImage(mark, "icon_ad", false);
    button->GetGameObject()->AddComponent<AdButton>()->adObject.Reset(mark);
    return button;
}

// T must have the coin, offer and exit fields set below; WinPopup and LosePopup are the two types
// it is used with.
template <class T>
PopupLayout::BigParts ResultPopup(const std::string& name, const std::string& title) {
    PopupLayout::BigParts parts = PopupLayout::MakeBigPopup<T>(name, title, {900, 1000});
    // The cast holds because MakeBigPopup was given the same T.
    auto* popup = static_cast<T*>(parts.popup);
    // The only ways out are the collect buttons.
    if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
    GameObject* coins = Box("Coins", parts.panel, {600, 140}, {0, 200});
    AddImage(Box("Icon", coins, {110, 110}, {-200, 0}), "icon_coin", false);
    Text* amount = Label("Amount", coins, {420, 120}, {60, 0}, "12", 72, true);
    popup->coinsCollectedText.Reset(amount);
    // The booster label is attached to the amount text, so that text has to be made first.
    popup->coinsCollectedBoosterActive.Reset(BoosterLayout::AttachStatLabel(amount, "Coin_Gained"));
    // The x2 and x3 offers take the same place, {0, 0}, so there is room for one at a time; the
    // choice between them is not made here.
    popup->x2CoinButton.Reset(
        AdOffer(PanelButton(parts.panel, "X2CoinButton", {0, 0}, "button_yellow", "Result/X2")));
    popup->x3CoinButton.Reset(
        AdOffer(PanelButton(parts.panel, "X3CoinButton", {0, 0}, "button_yellow", "Result/X3")));
    popup->exitButton.Reset(
        PanelButton(parts.panel, "CollectButton", {0, -220}, "button_green", "Result/Collect"));
    popup->x3CoinFromAdsUnlockCondition = UnlockConditionContent::Find("X3_Coin_From_Ads");
    return parts;
}

}  // namespace

std::unique_ptr<GameObject> BattlePopupLayout::MakeRewardTemplate() {
    auto root = GameObject::CreateTemplate("Reward");
    root->AddComponent<RectTransform>()->sizeDelta = {140, 160};
    auto* reward = root->AddComponent<RewardObject>();
    reward->backgroundImage.Reset(AddImage(root.get(), "panel", false));
    reward->iconImage.Reset(
        AddImage(Box("Icon", root.get(), {90, 90}, {0, 20}), "icon_coin", false));
    reward->amountText.Reset(Label("Amount", root.get(), {140, 50}, {0, -55}, "0", 36, true));
    GameObject* mark = Box("Collected", root.get(), {60, 60}, {45, 50});
    AddImage(mark, "checkmark", false);
    // Off in the template, so a fresh copy starts without the checkmark.
    mark->SetActive(false);
    reward->collectedObject.Reset(mark);
    return root;
}
void BattlePopupLayout::Build(PopupController* popups) {
    // Without a controller there is nobody to adopt the templates, so nothing is built.
    if (!popups) return;
    {
        auto parts = ResultPopup<WinPopup>("WinPopup", "Result/Win");
        // The root is moved into the controller, so parts.root must not be used after this; the
        // same holds for each block below, which is why the fields are filled first.
        popups->winPopup.Set(popups->AdoptTemplate<WinPopup>(std::move(parts.root)));
    }
    {
        auto parts = ResultPopup<LosePopup>("LosePopup", "Result/Lose");
        popups->losePopup.Set(popups->AdoptTemplate<LosePopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<PauseBattlePopup>("PauseBattlePopup", "Pause/Title",
                                                                 {900, 800});
        // The type here must match the one given to MakeBigPopup above, since static_cast does not
        // check it. Unlike the result popups, this one keeps its frame's close button.
        auto* popup = static_cast<PauseBattlePopup*>(parts.popup);
        popup->resumeButton.Reset(
            PanelButton(parts.panel, "ResumeButton", {0, 80}, "button_green", "Pause/Resume"));
        popup->endBattleButton.Reset(PanelButton(parts.panel, "EndBattleButton", {0, -140},
                                                 "button_red", "Pause/EndBattle"));
        popups->pauseBattlePopup.Set(
            popups->AdoptTemplate<PauseBattlePopup>(std::move(parts.root)));
    }
    {
        auto parts =
            PopupLayout::MakeBigPopup<X2SpeedPopup>("X2SpeedPopup", "X2/PackTitle", {900, 900});
        auto* popup = static_cast<X2SpeedPopup*>(parts.popup);
        Label("Text", parts.panel, {800, 300}, {0, 120}, "X2/PackText", 44);
        popup->buyButton.Reset(
            PanelButton(parts.panel, "BuyButton", {0, -200}, "button_green", "X2/Buy"));
        popups->x2SpeedPopup.Set(popups->AdoptTemplate<X2SpeedPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<FlyingRewardPopup>("FlyingRewardPopup",
                                                                  "FlyingReward/Title", {900, 900});
        auto* popup = static_cast<FlyingRewardPopup*>(parts.popup);
        // Two fields with nearly the same name: rewardsIconImage is the large event art,
        // rewardIconImage the small icon beside the amount.
        popup->rewardsIconImage.Reset(
            AddImage(Box("EventArt", parts.panel, {300, 200}, {0, 180}), "event_art", false));
        popup->rewardIconImage.Reset(
            AddImage(Box("RewardIcon", parts.panel, {110, 110}, {-100, 0}), "icon_coin", false));
        popup->rewardAmountText.Reset(
            Label("Amount", parts.panel, {300, 100}, {80, 0}, "0", 60, true));
        popup->collectRewardButton.Reset(PanelButton(parts.panel, "CollectButton", {0, -180},
                                                     "button_green", "FlyingReward/Collect"));
        popup->cancelButton.Reset(PanelButton(parts.panel, "CancelButton", {0, -340}, "button_gray",
                                              "FlyingReward/Cancel"));
        // The frame's own close button serves as the exit, next to the separate cancel button.
        popup->exitButton.Reset(parts.closeButton);
        popups->flyingRewardPopup.Set(
            popups->AdoptTemplate<FlyingRewardPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeMiniPopup<BattleChestInforPopup>(
            "BattleChestInforPopup", "Chest/Contents", {0, 300}, {560, 300});
        auto* popup = static_cast<BattleChestInforPopup*>(parts.popup);
        popup->boxObject.Reset(parts.panel);
        // The frame's text, when there is one, is made a 60 high line and lifted to y 110, which
        // leaves the middle of the panel to the rewards row.
        if (parts.text) {
            auto* rt = parts.text->GetGameObject()->GetComponent<RectTransform>();
            rt->SetSizeDelta({520, 60});
            rt->SetAnchoredPosition({0, 110});
        }
        GameObject* row = Box("Rewards", parts.panel, {520, 170}, {0, -30});
        auto* layout = row->AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 16;
        layout->childAlignment = TextAnchor::MiddleCenter;
        // The layout only places the rewards and leaves their own 140 by 160 size alone. Three of
        // them with two gaps of 16 take 452 of the row's 520; a fourth would need 608.
        layout->childControlWidth = layout->childControlHeight = false;
        layout->childForceExpandWidth = layout->childForceExpandHeight = false;
        popup->rewardsGroupTransform.Reset(row->GetTransform());
        // The reward template is adopted on its own, and the popup keeps what AdoptTemplate
        // returns for it; this is set before the popup itself is handed over.
        popup->rewardObjectTemplate = popups->AdoptTemplate<RewardObject>(MakeRewardTemplate());
        popups->battleChestInforPopup.Set(
            popups->AdoptTemplate<BattleChestInforPopup>(std::move(parts.root)));
    }
}
