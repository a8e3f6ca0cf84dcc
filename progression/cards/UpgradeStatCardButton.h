// A stat card's tile on the cards screen: icon, level, the "new" badge until its details were
// seen, the upgrade mark, and the copies toward the next level as text and bar.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Card;
class StatCard;
class Slider;

class UpgradeStatCardButton : public CoreBehaviour {
public:
    StatCard* statCard = nullptr;
    Ref<Image> iconImage;
    Ref<Image> isNewCardImage;
    Ref<Image> canUpgradeIcon;
    // Parameter "x": the level shown from 1.
    Ref<Text> levelText;
    Ref<Text> cardAmountText;
    Ref<Slider> cardAmountFillSlider;
    std::string maxLevelLocalizedString;

    // A stat card becomes the tile's card; any other card leaves the tile as it was.
    void Init(Card* card);
    // Bound to the tile's press: opens the card's detail popup.
    void OnOpenUpgradeCardPopup();

    // "left/next" with the bar at left / next, or the max-level term with an empty bar; shared
    // with the detail popup.
    static void ShowCopies(const StatCard& card, Text* text, Slider* slider,
                           const std::string& maxLevelLocalizedString);
};
