/*
 * Builds a separate object that looks like the given body, then raises and fades it tick by tick
 * until it destroys itself, using only the opacity and position noted at the start.
 */
#include "battle/units/DeathFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

DeathFade* DeathFade::Spawn(const SpriteRenderer* body, Transform* parent) {
    if (!body || !parent) return nullptr;
    const Transform* from = body->GetTransform();
    GameObject* o = GameObject::Create("DeathFade", parent->GetGameObject());
    o->GetTransform()->SetPosition(from->Position());
    // The copy hangs under another parent, so the body's world scale becomes its local scale; the
    // sizes match while that parent is unscaled.
    o->GetTransform()->SetLocalScale(from->LossyScale());
    auto* copy = o->AddComponent<SpriteRenderer>();
    copy->sprite = body->sprite;
    copy->color = body->color;
    copy->size = body->size;
    copy->flipX = body->flipX;
    copy->flipY = body->flipY;
    copy->sortingOrder = body->sortingOrder;
    copy->drawOffset = body->drawOffset;
    auto* fade = o->AddComponent<DeathFade>();
    fade->startAlpha_ = body->color.a;
    fade->start_ = o->GetTransform()->Position();
    return fade;
}

float DeathFade::Alpha(float elapsed) {
    return std::clamp(1 - elapsed / kSeconds, 0.0f, 1.0f);
}

void DeathFade::Tick() {
    elapsed_ += Time::DeltaTime();
    auto* sprite = GetGameObject()->GetComponent<SpriteRenderer>();
    // Multiplied by the starting opacity: a body at 0.8 shows 0.4 after 0.25 s.
    if (sprite) sprite->color.a = startAlpha_ * Alpha(elapsed_);
    const float rise = kRise * std::min(1.0f, elapsed_ / kSeconds);
    GetTransform()->SetPosition(start_ + Vector3{0, rise, 0});
    if (elapsed_ >= kSeconds) Destroy(GetGameObject());
}
