/*
 * Compares each group's sum with the one last seen and shows a bar for each rise. OnStarted sets
 * the starting sums, and each check then runs a routine that clears old bars, adds new ones a
 * short wait apart and finally hides them together. The state carried between checks is each
 * group's oldValue.
 */
#include "core/modifiers/ModifierController.h"

#include "core/modifiers/ModifierChangeBar.h"
#include "engine/core/Transform.h"

namespace {
// The bars under the group that are not already on their way out.
std::vector<GameObject*> LiveBars(GameObject* group) {
    // The bars are gathered in a list of their own, so callers can destroy them without walking
    // the group's children at the same time.
    std::vector<GameObject*> bars;
    if (!group) return bars;
    for (GameObject* child : group->Children())
        if (!child->IsPendingDestroy()) bars.push_back(child);
    return bars;
}
}  // namespace

void ModifierController::OnStarted() {
    // A rise from before the scene loaded is not shown.
    for (ModifierValueChange& group : modifierValueChanges) group.oldValue = group.Sum();
}

void ModifierController::CheckModifierChanges() {
    // Returning here leaves the old sums alone, so a rise missed while the controller is inactive
    // shows at the next check.
    if (!IsActiveAndEnabled()) return;
    StartRoutine(ShowChanges());
}

Routine ModifierController::ShowChanges() {
    Transform* groupTransform = modifierChangeBarGroupTransform.Get();
    if (groupTransform)
        for (GameObject* old : LiveBars(groupTransform->GetGameObject())) Destroy(old);
    for (ModifierValueChange& group : modifierValueChanges) {
        const float sum = group.Sum();
        const float change = sum - group.oldValue;
        // The new sum is stored before any wait and after a fall too. Going from 10 to 8 and then
        // to 11 over two checks shows a rise of 3, not 1.
        group.oldValue = sum;
        if (change <= 0) continue;
        // The loop resumes on the same list after each wait, so modifierValueChanges must not be
        // resized while this routine runs.
        const std::string sprite = group.statIconSprite;
        const std::string unitText = group.typeModifierString;
        co_await WaitForSecondsRealtime(kBarDelay);
        // The column may have gone during the wait, so it is fetched again. If it has, the rise is
        // not shown later, as its sum is already stored.
        groupTransform = modifierChangeBarGroupTransform.Get();
        if (!groupTransform || !modifierChangeBarTemplate) continue;
        ModifierChangeBar* bar =
            Instantiate(modifierChangeBarTemplate, groupTransform->GetGameObject());
        if (!bar) continue;
        bar->OnShow();
        // The first number is the value before the rise: a sum of 15 after a change of 5 shows 10
        // and 5.
        bar->Init(sum - change, change, sprite, unitText);
    }
    groupTransform = modifierChangeBarGroupTransform.Get();
    // When no bar is on screen, the two-second wait is skipped.
    if (groupTransform && !LiveBars(groupTransform->GetGameObject()).empty()) {
        co_await WaitForSecondsRealtime(kBarsShown);
        if ((groupTransform = modifierChangeBarGroupTransform.Get()))
            for (GameObject* child : LiveBars(groupTransform->GetGameObject()))
                if (auto* bar = child->GetComponent<ModifierChangeBar>()) bar->OnHide();
    }
    co_await NextFrame();
}
