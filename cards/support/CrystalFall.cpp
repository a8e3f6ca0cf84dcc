/*
 * Plays one crystal from fall to burst and turns its trigger area into damage and a stun. Init
 * resets the two visuals and starts the Fall routine, which opens and closes the capsule; while it
 * is open, the capsule's enter event leads to OnHit. The handler lives from activation to
 * deactivation.
 */
#include "cards/support/CrystalFall.h"

#include "battle/BattleController.h"
#include "battle/units/Enemy.h"
#include "cards/skill/SkillZone.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

void CrystalFall::OnCreated() {
    CoreBehaviour::OnCreated();
    if (!capsuleCollider2D) capsuleCollider2D.Reset(GetComponent<CapsuleCollider2D>());
    // The area stays off until the impact, so a fighter standing under the falling crystal is not
    // hit early.
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(false);
}

void CrystalFall::OnActivated() {
    CoreBehaviour::OnActivated();
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) {
        // The handler keeps a reference and tests it at each call instead of capturing a bare
        // this.
        Ref<CrystalFall> self(this);
        enterToken_ = c->onTriggerEnter.Add([self](Collider2D* other) {
            if (CrystalFall* crystal = self.Get()) crystal->OnHit(other);
        });
    }
}

void CrystalFall::OnDeactivated() {
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) {
        // Paired with the Add in OnActivated: without it, another activation would leave two
        // handlers and one contact would hit twice. The area is closed too, in case the crystal
        // goes while it is open.
        c->onTriggerEnter.Remove(enterToken_);
        c->SetEnabled(false);
    }
    enterToken_ = 0;
    CoreBehaviour::OnDeactivated();
}

void CrystalFall::Init() {
    if (GameObject* bullet = crystalBullet.Get()) {
        bullet->SetActive(true);
        bullet->GetTransform()->SetLocalPosition({0, 3, 0});
    }
    if (GameObject* explosion = crystalExplosion.Get()) explosion->SetActive(false);
    // Position and visuals are reset first, because the routine moves the bullet from wherever it
    // stands, 3 above the root, down to 0.2.
    if (IsActiveAndEnabled()) fallRoutine_ = StartRoutine(Fall());
}

Routine CrystalFall::Fall() {
    if (GameObject* bullet = crystalBullet.Get())
        Tween::LocalMove(bullet->GetTransform(), {0, 0.2f, 0}, static_cast<float>(kFallSeconds))
            .SetEase(Ease::InQuad)
            .SetUpdate(false);
    co_await WaitForSeconds(kFallSeconds);
    if (GameObject* bullet = crystalBullet.Get()) bullet->SetActive(false);
    if (GameObject* explosion = crystalExplosion.Get()) explosion->SetActive(true);
    // Switched on in the same step as the burst, so damage and picture coincide.
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(true);
    co_await WaitForSeconds(kHitSeconds);
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(false);
    // The remainder is 2.2 - 1.4 - 0.3 = 0.5 s, in which the burst is still shown but hits nobody.
    // Fall and hit time together must stay below the life time.
    co_await WaitForSeconds(kLifeSeconds - kFallSeconds - kHitSeconds);
    Destroy(GetGameObject());
}

float CrystalFall::CrystalDamage() {
    BattleController* battle = BattleController::CachedInstance();
    if (!battle || battle->enemiesJoinBattle.empty()) {
        Log::Warning("Crystal Rain: the battle has no enemy kinds; the crystals deal nothing");
        return 0;
    }
    const auto& kinds = battle->enemiesJoinBattle;
    if (kinds.size() < 3)
        Log::Warning("Crystal Rain: the battle has {} enemy kinds; the last one sets the damage",
                     kinds.size());
    // Five kinds give index 2, two kinds give index 1. The empty list was handled above, so size()
    // - 1 cannot wrap around.
    const Enemy* kind = kinds[std::min<size_t>(2, kinds.size() - 1)];
    return kind ? kind->MaxWeaponDamage() : 0;
}

void CrystalFall::OnHit(Collider2D* collider) {
    CapsuleCollider2D* own = capsuleCollider2D.Get();
    // Contacts reported while the area is off are ignored.
    if (!own || !own->Enabled()) return;
    // The cast drops colliders that lead to no fighter. No side is checked, which is why both
    // sides are hit.
    auto* fighter = dynamic_cast<Character*>(SkillZone::BottomUnit(collider));
    if (!fighter || fighter->isDeath || !fighter->IsTargetable()) return;
    fighter->TakeDamage(CrystalDamage(), false);
    fighter->OnStun("Crystal_Fall", kStunSeconds, stunVfxTemplate, {});
}
