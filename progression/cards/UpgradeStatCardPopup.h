// A stat card's details: its look, level, copies, what it gives now and at the next level, the
// upgrade button, and browsing to the previous and next card of the screen.
#pragma once

#include <string>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class StatCard;
class UpgradeStatCardButton;

class UpgradeStatCardPopup : public BigPopup {
public:
    Ref<UpgradeStatCardButton> upgradeCardButton;
    Ref<Button> nextCardButton;
    Ref<Button> previousCardButton;
    Ref<Image> isNewCardImage;
    Ref<Image> cardIconImage;
    Ref<Image> cardTierImage;
    Ref<Image> canUpgradeIconImage;
    Ref<Slider> cardAmountFillSlider;
    Ref<Text> cardNameText;
    Ref<Text> cardLevelText;
    Ref<Text> cardTierText;
    Ref<Text> cardAmountText;
    Ref<Text> cardValueText;
    Ref<Text> descriptionText;
    Ref<ButtonStatus> upgradeButton;

    // Shows the card of the screen's tile for that card; nothing when the screen has none.
    void Init(UpgradeStatCardButton* targetUpgradeCardButton);
    void UpdateButtonStatus(int targetIndex);
    void Close() override;
    // One level up, when the card can take it.
    void OnUpgradeCard();
    // The previous (-1) or next (+1) tile's card.
    void OnUpgradeOtherCard(int amount);

    // What the card gives at its level, one line per stat it feeds, with the rise to the next
    // level while there is one.
    static std::string CardValueText(const StatCard& card);
};
