/*
 * Plays a stat label's change from the plain value to the boosted one. Init decides between plain
 * text and the animated change, StartUpdateStat keeps a single routine running, and UpdateStat
 * does the timed steps. A label that is not active cannot play yet, so the two values are parked
 * in the pending fields and OnActivated starts the change from them.
 */
#include "progression/boosters/UIBoosterActive.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "progression/boosters/TimedBooster.h"

namespace {
std::string Green(const std::string& value) {
    return "<color=#52E842>" + value + "</color>";
}
}  // namespace

void UIBoosterActive::Init(const std::string& statValue, const std::string& statValueAfterBooster) {
    if (!booster || !booster->IsActive()) {
        // A routine still waiting would otherwise wake later and paint its green value over this
        // plain one.
        StopUpdateStat();
        if (Text* t = statValueText.Get()) t->SetText(statValueAfterBooster);
        return;
    }
    StartUpdateStat(statValue, statValueAfterBooster);
}

void UIBoosterActive::UpdateValueAfterBooster(const std::string& statValueAfterBooster) {
    if (Text* t = statValueText.Get())
        t->SetText(booster && booster->IsActive() ? Green(statValueAfterBooster)
                                                  : statValueAfterBooster);
}

void UIBoosterActive::StartUpdateStat(const std::string& statValue,
                                      const std::string& statValueAfterBooster) {
    // This also clears pending_, so it has to come before the branch below that sets it.
    StopUpdateStat();
    if (!IsActiveAndEnabled()) {
        UpdateValueAfterBooster(statValueAfterBooster);
        pending_ = true;
        pendingValue_ = statValue;
        pendingValueAfter_ = statValueAfterBooster;
        return;
    }
    updateRoutine_ = StartRoutine(UpdateStat(statValue, statValueAfterBooster));
}

void UIBoosterActive::StopUpdateStat() {
    StopRoutine(updateRoutine_);
    pending_ = false;
}

void UIBoosterActive::OnActivated() {
    if (!pending_) return;
    pending_ = false;
    // The booster may have run out while the label was hidden, so it is asked again before the
    // drop plays.
    if (booster && booster->IsActive()) StartUpdateStat(pendingValue_, pendingValueAfter_);
}

void UIBoosterActive::SetUpBoosterDropAnim() {
    SkeletonGraphic* anim = boosterDropAnim.Get();
    if (!anim) return;
    anim->GetGameObject()->SetActive(true);
    // An unknown skin name keeps the current skin. After a change of skin the setup pose is
    // restored so that the slots take the new skin's attachments.
    if (anim->skeletonData && anim->skeletonData->HasSkin(skinName)) {
        anim->SetSkin(skinName);
        anim->SetToSetupPose();
    }
    anim->SetAnimation(0, "animation", false);
}

// The strings are taken by value because the routine outlives the call that starts it; references
// could dangle after the wait.
Routine UIBoosterActive::UpdateStat(std::string statValue, std::string statValueAfterBooster) {
    SetUpBoosterDropAnim();
    if (Text* t = statValueText.Get()) t->SetText("<color=#FFFFFF>" + statValue + "</color>");
    co_await WaitForSeconds(kDropSeconds);
    // The label is looked up again, as it may have gone during the wait.
    if (Text* t = statValueText.Get()) {
        Tween::PunchScale(t->GetTransform(), {0.35f, 0.35f, 0}, 0.2f, 10, 1);
        t->SetText(Green(statValueAfterBooster));
    }
    if (SkeletonGraphic* anim = boosterDropAnim.Get()) anim->GetGameObject()->SetActive(false);
}
