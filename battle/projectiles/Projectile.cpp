#include "battle/projectiles/Projectile.h"

#include "battle/effects/OnAttackHitEffect.h"
#include "battle/units/Unit.h"
#include "battle/weapons/Weapon.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"

void Projectile::Arrived() {
    Unit* target = unitTarget.Get();
    if (target && !target->isDeath) {
        target->SpawnVfx(hitVfx.Get(), 0);
        if (!hitSfx.empty())
            if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(hitSfx);
    }
    for (auto& ref : effects)
        if (OnAttackHitEffect* e = ref.Get()) {
            e->Init(weaponAttack.Get(), unitTarget.Get());
            e->Active();
        }
    if (!onArrived.Empty()) onArrived.Invoke();
}

Vector3 Projectile::GetTargetPos(const Unit* target) const {
    if (!target) return {};
    for (auto& p : target->points)
        if (UnitPoint* point = p.Get(); point && point->id == targetUnitPointId)
            return point->GetTransform()->Position();
    if (UnitPoint* to = target->attackTo.Get()) return to->GetTransform()->Position();
    return target->GetTransform()->Position();
}

Character* Projectile::CharacterAttack() const {
    Weapon* w = weaponAttack.Get();
    return w ? w->CharacterAttack() : nullptr;
}
