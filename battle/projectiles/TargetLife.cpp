/*
 * Finds the life counter on a unit's object and adds it when missing, so repeated calls share one
 * counter.
 */
#include "battle/projectiles/TargetLife.h"

#include "battle/units/Unit.h"
#include "engine/core/GameObject.h"

TargetLife* TargetLife::Of(Unit* unit) {
    if (!unit) return nullptr;
    GameObject* o = unit->GetGameObject();
    if (TargetLife* life = o->GetComponent<TargetLife>()) return life;
    return o->AddComponent<TargetLife>();
}
