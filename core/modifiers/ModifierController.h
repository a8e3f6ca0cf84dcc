// The stat-change bars: after an upgrade, by how much each watched group of modifiers rose
// since the last check, shown as bars that hide themselves.
#pragma once

#include <vector>

#include "core/base/Singleton.h"
#include "core/modifiers/ModifierValueChange.h"
#include "engine/core/Transform.h"

class ModifierChangeBar;

class ModifierController : public Singleton<ModifierController> {
public:
    // Real-time seconds before each bar, and how long the bars stay.
    static constexpr double kBarDelay = 0.04;
    static constexpr double kBarsShown = 2.0;

    // The parent of the bars on screen.
    Ref<Transform> modifierChangeBarGroupTransform;
    const ModifierChangeBar* modifierChangeBarTemplate = nullptr;
    std::vector<ModifierValueChange> modifierValueChanges;

    // Removes the bars of an earlier check and shows one bar for every group whose sum rose
    // since the last check; every group's sum is taken as the new start. Runs on real time.
    void CheckModifierChanges();

protected:
    void OnStarted() override;

private:
    Routine ShowChanges();
};
