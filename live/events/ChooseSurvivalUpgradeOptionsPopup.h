// The survival run's level-up choice: a few option cards drawn at random from what the run's
// groups still allow (at level 0 from the starting options); a tap on a card takes it. The game
// stands still while it is open.
#pragma once

#include <cstdint>
#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/core/Object.h"

class SurvivalEventController;
class SurvivalUpgradeOption;
class SurvivalUpgradeOptionObject;

class ChooseSurvivalUpgradeOptionsPopup : public BigPopup {
public:
    // Cards offered.
    int32_t upgradeOptionsAmount = 3;
    const SurvivalUpgradeOptionObject* optionObjectTemplate = nullptr;
    Ref<Transform> optionObjectsTransform;
    // The cards shown.
    std::vector<Ref<SurvivalUpgradeOptionObject>> optionObjects;

    // Draws the offer from the controller's run and shows one card per option.
    void Init(SurvivalEventController* controller);

    // What may be offered, in order: at level 0 the starting options; otherwise, group by
    // group, every option of a group that has room for another, and only the taken ones of a
    // full group.
    static std::vector<SurvivalUpgradeOption*> Pool(const SurvivalEventController& controller);
    // The pool in an order drawn at random (one key in [0, 1] per option; equal keys keep the
    // pool's order), cut to `amount`.
    static std::vector<SurvivalUpgradeOption*> Draw(std::vector<SurvivalUpgradeOption*> pool,
                                                    int32_t amount);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void OnPick(SurvivalUpgradeOption* option);
    bool picked_ = false;
};
