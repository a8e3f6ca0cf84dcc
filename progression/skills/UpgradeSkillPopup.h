// A skill card's popup: its details and star effects, the level upgrade paid in its resource,
// the star upgrade for copies, equip and unequip, and browsing to the previous and next card.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SkillCardStarEffectElement;
class UpgradeSkillCardButton;

class UpgradeSkillPopup : public BigPopup {
public:
    // Real-time seconds before the star effects show, and before the slot choice opens after
    // an equip press closed this popup.
    static constexpr float kStarEffectsDelay = 0.583f;
    static constexpr float kChangeSlotDelay = 0.317f;

    Ref<UpgradeSkillCardButton> upgradeSkillCardButton;
    Ref<GameObject> priceToUpgradeLevelObject;
    Ref<GameObject> needEnhanceObject;
    Ref<Button> nextCardButton;
    Ref<Button> previousCardButton;
    Ref<ButtonStatus> equipButton;
    Ref<ButtonStatus> unequipButton;
    Ref<ButtonStatus> upgradeLevelButton;
    Ref<ButtonStatus> upgradeStarButton;
    Ref<ScrollRect> starEffectScrollRect;
    Ref<Image> isNewCardImage;
    Ref<Image> lockImage;
    Ref<Image> cardIconImage;
    Ref<Image> cardTierImage;
    Ref<Image> enhanceIconImage;
    Ref<Slider> cardAmountFillSlider;
    Ref<Text> cardNameText;
    Ref<Text> cardLevelText;
    Ref<Text> cardTierText;
    Ref<Text> cardAmountText;
    Ref<Text> cardCooldownText;
    Ref<Text> cardEffectText;
    Ref<Text> priceToLevelUpText;
    Ref<Text> cardsRequiredToUpgradeStarText;
    const SkillCardStarEffectElement* starEffectElementTemplate = nullptr;
    std::vector<Ref<SkillCardStarEffectElement>> skillCardStarEffectElements;

    // Shows the card of the screen's tile for that card; nothing when the screen has none.
    void Init(UpgradeSkillCardButton* target);
    void UpdateUI();
    void UpdateSwitchPopupButtonStatus(int targetId);
    void Close() override;
    void OnEquipCard();
    void OnUnequipCard();
    void OnUpgradeCardLevel();
    void OnUpgradeCardStar();
    void OnSwitchPopup(int amount);

protected:
    void OnActivated() override;

private:
    // The screen's tiles and this popup's tile's place among them (-1 when not there).
    int TileIndex() const;
    void RefreshAfterChange();
};
