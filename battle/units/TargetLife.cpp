/*
 * Stamps a unit with its counter's present value and compares the two later, so a kept handle
 * resolves only within that same life.
 */
#include "battle/units/TargetLife.h"

#include "battle/units/Unit.h"
#include "engine/core/GameObject.h"

TargetLife* TargetLife::Of(Unit* unit) {
    if (!unit) return nullptr;
    GameObject* o = unit->GetGameObject();
    if (TargetLife* life = o->GetComponent<TargetLife>()) return life;
    return o->AddComponent<TargetLife>();
}

UnitLife::UnitLife(Unit* unit) : unit_(unit) {
    TargetLife* life = TargetLife::Of(unit);
    life_.Reset(life);
    count_ = life ? life->Count() : 0;
}

Unit* UnitLife::Get() const {
    Unit* unit = unit_.Get();
    TargetLife* life = life_.Get();
    // Going off and on again moves the count by two: a stamp of 5 meets 7 and gives null.
    if (!unit || !life || life->Count() != count_ || unit->isDeath) return nullptr;
    return unit;
}

bool UnitLife::IsLifeOf(const Unit* unit) const {
    const TargetLife* life = life_.Get();
    return unit && unit_.Get() == unit && life && life->Count() == count_;
}
