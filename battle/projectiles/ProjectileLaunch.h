// The launch steps every moving projectile kind shares; included by the kinds' sources only.
#pragma once

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/projectiles/Projectile.h"
#include "battle/units/TargetLife.h"
#include "battle/units/Unit.h"
#include "battle/weapons/Weapon.h"
#include "engine/core/GameObject.h"

// Kinds call this first in Spawn and then set their own start and target points. It returns null
// when the pool yields no copy, and without a battle the copy gets no parent.
template <class T>
T* Projectile::LaunchCopy(const T* tmpl, Weapon* weapon, Unit* target, Transform* shotPoint) {
    BattleController* battle = BattleController::Instance();
    Transform* parent = battle ? battle->projectilesTransform.Get() : nullptr;
    T* copy = BattlePool::Spawn(tmpl, parent ? parent->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    Transform* t = copy->GetTransform();
    t->SetPosition(ShotPosition(shotPoint));
    t->SetRotation(0);
    copy->unitTarget.Reset(target);
    copy->weaponAttack.Reset(weapon);
    copy->targetLost_ = false;
    copy->targetLife_.Reset(TargetLife::Of(target));
    // Must follow the line above, whose counter it reads. TargetLeft compares this value later;
    // without a counter it skips the comparison.
    copy->targetLifeAtLaunch_ = copy->targetLife_ ? copy->targetLife_->Count() : 0;
    copy->onArrived.Clear();
    return copy;
}
