// One skill card's HUD button in battle: charges up to the card's stack amount, a countdown per
// missing charge in game time, a tap cast for tap cards, and arming, dragging and dropping for
// drag-and-drop cards with a preview that follows the finger.
#pragma once

#include <cstdint>

#include "battle/skills/PreviewSkillObject.h"
#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillCard;

class UseSkillCardButton : public CoreBehaviour {
public:
    const SkillCard* skillCard = nullptr;
    bool canDrag = false;
    bool isDragging = false;
    int32_t stackAmount = 0;
    // While a countdown runs, the seconds still to run; otherwise the card's full cooldown.
    float cooldownTime = 0;
    Ref<GameObject> skillSelectedObject;
    Ref<GameObject> unselectSkillObject;
    Ref<Button> button;
    Ref<Image> iconImage;
    Ref<Image> cooldownTimeImage;
    Ref<Text> cooldownTimeText;
    Ref<Text> stackAmountText;
    Ref<PreviewSkillObject> previewSkillObject;
    RoutineHandle countdownCooldownTimeRoutine;

    void Init(const SkillCard* card);
    void OnClickUseSkill();
    void CanDrag(bool active);
    void UpdateStackAmount(int32_t amount);
    void StartCountDownCooldownTime();
    void StopCountDownCooldownTime();
    void CountdownCooldownEnd();
    void ReducedCooldownTime(float amount);
    bool IsCountingDown() const { return countdownCooldownTimeRoutine.IsRunning(); }

protected:
    void OnCreated() override;
    void Tick() override;
    void OnDeactivated() override;

private:
    Routine CountdownRoutine();
    Routine FillRoutine(float from, float duration);
    void ShowSeconds();
    // A cast spent a charge: the countdown starts unless one already runs.
    void AfterCast();
    // The pointer is over a control of the interface (a button, a slider), not the battlefield.
    static bool PointerOverControl();
    static Vector3 PointerWorldPosition();
    RoutineHandle fillRoutine_;
};
