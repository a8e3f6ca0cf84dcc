/*
 * Runs the horse's death as a sequence driven by its skeleton animation. Die takes it out of the
 * fight and starts the "dead" animation; that animation's event spawns the troops, and its
 * completion resets the horse and returns it to the pool. The animation handlers are attached on
 * activation and removed on deactivation, so a reused horse does not answer twice.
 */
#include "cards/support/TrojanHorseAlly.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/campaign/Timeline.h"
#include "cards/support/SupportCardSpawn.h"
#include "core/data/DataController.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"

void TrojanHorseAlly::OnActivated() {
    Ally::OnActivated();
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        Ref<TrojanHorseAlly> self(this);
        deadEventToken_ =
            skeleton->state.onEvent.Add([self](TrackEntry* entry, const SkeletonEvent& e) {
                if (TrojanHorseAlly* horse = self.Get()) horse->OnDeadAnimationEvent(entry, e);
            });
        deadCompleteToken_ = skeleton->state.onComplete.Add([self](TrackEntry* entry) {
            if (TrojanHorseAlly* horse = self.Get()) horse->OnDeadAnimationComplete(entry);
        });
    }
}

void TrojanHorseAlly::OnDeactivated() {
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->state.onEvent.Remove(deadEventToken_);
        skeleton->state.onComplete.Remove(deadCompleteToken_);
    }
    deadEventToken_ = deadCompleteToken_ = 0;
    Ally::OnDeactivated();
}

// isDeath is set before the handlers run, so a nested Die returns at once and a handler can undo
// the death by clearing the flag. Nothing is despawned here, because the animation still has to
// release the troops.
void TrojanHorseAlly::Die() {
    if (isDeath) return;
    isDeath = true;
    if (!onDie.Empty()) {
        onDie.Invoke();
        // A handler revived the horse: no troops.
        if (!isDeath) return;
    }
    LeaveOwnSide();
    SetHealthBarShown(false);
    StopMovement(true);
    SetAIDestinationTarget(nullptr);
    SetAnimation(0, kDeadAnimation, false);
}

void TrojanHorseAlly::CheckTarget() {
    // A dead horse looks for no new target while its death animation plays.
    if (!isDeath) Ally::CheckTarget();
}

void TrojanHorseAlly::OnDeadAnimationEvent(TrackEntry* trackEntry, const SkeletonEvent& e) {
    if (!trackEntry || trackEntry->AnimationName() != kDeadAnimation) return;
    // This is a prefix test: "OnEffect" and "OnEffect2" both pass, "MyOnEffect" does not.
    if (e.name.rfind("OnEffect", 0) != 0) return;
    SpawnVfx(spawnTroopsVfx, 0);
    SpawnTroops();
}

void TrojanHorseAlly::SpawnTroops() {
    DataController* data = DataController::Instance();
    if (!data || data->timelines.empty()) return;
    const Timeline* timeline = data->timelines[static_cast<size_t>(data->TimelineId())];
    const int age = data->CurrentAge();
    if (!timeline || age < 0 || age >= static_cast<int>(timeline->ages.size())) return;
    const Age* own = timeline->ages[static_cast<size_t>(age)];
    // The troops are the first two ally kinds of the current age, so both must exist.
    if (!own || own->allies.size() < 2 || !own->allies[0] || !own->allies[1]) {
        Log::Warning("Trojan horse: the age has fewer than two ally kinds; no troops");
        return;
    }
    const Vector3 p = BottomPosition();
    // Two rounds of two kinds give four troops, each at its own random point within 0.5 of the
    // horse's feet.
    for (int round = 0; round < 2; ++round)
        for (int kind = 0; kind < 2; ++kind) {
            const Vector2 offset = Random::InsideUnitCircle() * 0.5f;
            own->allies[static_cast<size_t>(kind)]->Spawn({p.x + offset.x, p.y + offset.y, 0},
                                                          SupportCardSpawn::CharactersParent(), 0);
        }
}

void TrojanHorseAlly::OnDeadAnimationComplete(TrackEntry* trackEntry) {
    if (!trackEntry || trackEntry->AnimationName() != kDeadAnimation) return;
    ResetWhenDie();
    // An object that is already inactive is not despawned again.
    if (GetGameObject()->ActiveInHierarchy()) BattlePool::Despawn(GetGameObject());
}
