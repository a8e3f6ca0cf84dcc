// One support-card tile: the card's picture, name and description, and a button that runs
// `onClick` when one is set (the offer's tiles pick; the inventory's do nothing).
#pragma once

#include <functional>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SupportCard;

class SupportCardUI : public CoreBehaviour {
public:
    // Real-time seconds of the picked icon's flight: the wait, then the move and shrink.
    static constexpr float kIconFlightDelay = 0.35f;
    static constexpr float kIconFlightSeconds = 0.3f;

    SupportCard* supportCard = nullptr;
    Ref<Image> iconImage;
    Ref<Text> cardNameText;
    Ref<Text> cardInforText;
    Ref<Button> pickButton;
    std::function<void()> onClick;

    void Init(SupportCard* card);
    // Flies the card's icon from this tile to the battle's inventory button.
    void SpawnCardIcon(SupportCard* card);

protected:
    void OnCreated() override;
};
