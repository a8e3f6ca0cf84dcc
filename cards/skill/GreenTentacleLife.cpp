/*
 * Drives a tentacle through its animations from a helper object, switching the tentacle's
 * component on for the fight alone and killing it at the end.
 */
#include "cards/skill/GreenTentacleLife.h"

#include "battle/units/Character.h"
#include "cards/skill/SkillCardGreenTentacle.h"
#include "engine/core/GameObject.h"

GreenTentacleLife* GreenTentacleLife::Start(Character* tentacle, float lifespan,
                                            Transform* parent) {
    if (!tentacle) return nullptr;
    GameObject* o =
        GameObject::Create("GreenTentacleLife", parent ? parent->GetGameObject() : nullptr);
    auto* life = o->AddComponent<GreenTentacleLife>();
    // Held as a UnitLife and resolved again after each wait, because the tentacle may have died
    // meanwhile; a step that gets null is skipped, yet the helper still destroys itself.
    life->life_ = UnitLife(tentacle);
    if (life->IsActiveAndEnabled()) life->StartRoutine(life->Sequence(lifespan));
    return life;
}

Routine GreenTentacleLife::Sequence(float lifespan) {
    if (Character* t = life_.As<Character>()) {
        t->SetEnabled(false);
        t->SetAnimation(0, "start", false);
    }
    co_await WaitForSeconds(SkillCardGreenTentacle::kRiseSeconds);
    if (Character* t = life_.As<Character>()) {
        t->SetAnimation(0, "idle", true);
        t->SetEnabled(true);
    }
    // lifespan covers the fighting phase alone; rising and sinking come on top of it.
    co_await WaitForSeconds(lifespan);
    if (Character* t = life_.As<Character>()) {
        t->SetEnabled(false);
        t->SetAnimation(0, "end", false);
    }
    co_await WaitForSeconds(SkillCardGreenTentacle::kSinkSeconds);
    if (Character* t = life_.As<Character>()) {
        t->SetEnabled(true);
        t->Die();
    }
    ::Destroy(GetGameObject());
}
