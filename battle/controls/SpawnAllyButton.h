// A HUD button per bought ally kind: spends the kind's food to spawn it at the player's base.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Ally;
class SupportCardRushSite;
class SupportCardTheTrojanHorse;

class SpawnAllyButton : public CoreBehaviour {
public:
    // The kind this button spawns (a template); set by Init.
    Ally* allyTemplate = nullptr;
    // The support cards that may replace a spawn of kind 0 and of kind 2.
    SupportCardRushSite* supportCardRushSite = nullptr;
    SupportCardTheTrojanHorse* supportCardTheTrojanHorse = nullptr;
    Ref<Image> characterImage;
    Ref<Text> foodText;
    // On (pressable) while the food covers the cost.
    Ref<ButtonStatus> buttonStatus;

    void Init(Ally* ally);
    void UpdateUI();
    // The button: spawns one ally when the food covers it. Returns the ally spawned, if any
    // (none when a support card took its place).
    Ally* SpawnCharacter();
    int64_t FoodCost() const;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t foodToken_ = 0;
};

// The press look of a spawn button: its animator goes to "BtnClick" while held and back to
// "BtnUnclick" on release.
class SpawnAllyButtonPress : public CoreBehaviour,
                             public IPointerDownHandler,
                             public IPointerUpHandler {
public:
    Ref<Animator> btnAnimator;
    bool isPointerDown = false;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
};
