#include "battle/units/UnitSpriteRenderer.h"

#include <cmath>

#include "battle/healthbar/HealthBar.h"
#include "battle/units/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void UnitSpriteRenderer::OnCreated() {
    if (!spriteRenderer) spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    if (SpriteRenderer* r = spriteRenderer.Get()) defaultColor_ = r->color;
}

void UnitSpriteRenderer::PlayFlashEffect() {
    if (!IsActiveAndEnabled() || !spriteRenderer) return;
    StopRoutine(flashRoutine_);
    spriteRenderer->color = defaultColor_;
    flashRoutine_ = StartRoutine(Flash());
}

Routine UnitSpriteRenderer::Flash() {
    float elapsed = 0;
    while (elapsed < 0.2f) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        float amount =
            elapsed < 0.1f ? 0.5f * elapsed / 0.1f : std::max(0.0f, 0.5f * (0.2f - elapsed) / 0.1f);
        if (SpriteRenderer* r = spriteRenderer.Get()) {
            r->color.r = defaultColor_.r + (1 - defaultColor_.r) * amount;
            r->color.g = defaultColor_.g + (1 - defaultColor_.g) * amount;
            r->color.b = defaultColor_.b + (1 - defaultColor_.b) * amount;
        }
    }
    if (SpriteRenderer* r = spriteRenderer.Get()) r->color = defaultColor_;
}

void UnitSpriteRenderer::OnDeactivated() {
    StopRoutine(flashRoutine_);
    if (SpriteRenderer* r = spriteRenderer.Get()) r->color = defaultColor_;
}

void CharacterSelected::Init(Character* character) {
    if (!character) return;
    float w = character->Width();
    auto round2 = [](float v) { return std::nearbyint(v * 100) / 100; };
    if (SpriteRenderer* below = belowIcon.Get()) {
        float h =
            belowIconDefaultSize.x != 0 ? belowIconDefaultSize.y * w / belowIconDefaultSize.x : 0;
        below->size = {round2(w), round2(h)};
        below->GetTransform()->SetLocalPosition({});
    }
    if (GameObject* above = aboveIcon.Get())
        if (HealthBar* bar = character->healthBar.Get())
            above->GetTransform()->SetLocalPosition(bar->GetTransform()->Position() +
                                                    Vector3{0, 0.08f, 0});
}
