// A skill card's tile on the skills screen: icon (dimmed while not owned), level, stars, the
// copies toward the next star, the "new" badge until its details were seen, the upgrade mark and
// the equipped label.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Card;
class SkillCard;

class UpgradeSkillCardButton : public CoreBehaviour {
public:
    SkillCard* skillCard = nullptr;
    Ref<Image> iconImage;
    Ref<Image> isNewCardImage;
    Ref<Image> lockImage;
    Ref<Image> canUpgradeIcon;
    // Parameter "x": the level shown from 1.
    Ref<Text> levelText;
    Ref<Text> cardAmountText;
    Ref<Text> equippedText;
    Ref<Slider> cardAmountFillSlider;
    std::vector<Ref<GameObject>> ownedOnlyObjects;
    std::vector<Ref<Image>> starImages;
    std::string maxLevelLocalizedString;

    // A skill card becomes the tile's card; any other card leaves the tile as it was.
    void Init(Card* card);
    // Bound to the tile's press: opens the card's popup.
    void OnOpenUpgradeSkillCardPopup();

    // "have/need" toward the next star with the bar at have / need, or the max term with an
    // empty bar at the top star; shared with the popup.
    static void ShowCopies(const SkillCard& card, Text* text, Slider* slider,
                           const std::string& maxLevelLocalizedString);
};
