/*
 * Flashes a sprite when it is hit and fits a selection marker to a character. The colour read at
 * creation is the resting colour that a flash starts from and returns to, whether it ends,
 * restarts or is cut short by deactivation.
 */
#include "battle/units/UnitSpriteRenderer.h"

#include <cmath>

#include "battle/healthbar/HealthBar.h"
#include "battle/units/Character.h"
#include "battle/units/HitFlash.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void UnitSpriteRenderer::OnCreated() {
    if (!spriteRenderer) spriteRenderer.Reset(GetComponent<SpriteRenderer>());
    if (SpriteRenderer* r = spriteRenderer.Get()) defaultColor_ = r->color;
}

void UnitSpriteRenderer::PlayFlashEffect() {
    if (!IsActiveAndEnabled() || !spriteRenderer) return;
    // A hit during a flash starts it over, so two routines never write the colour at once.
    StopRoutine(flashRoutine_);
    spriteRenderer->color = defaultColor_;
    flashRoutine_ = StartRoutine(Flash());
}

Routine UnitSpriteRenderer::Flash() {
    float elapsed = 0;
    while (elapsed < kHitFlashSeconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        if (SpriteRenderer* r = spriteRenderer.Get())
            r->color = HitFlashColor(defaultColor_, elapsed);
    }
    if (SpriteRenderer* r = spriteRenderer.Get()) r->color = defaultColor_;
}

void UnitSpriteRenderer::OnDeactivated() {
    StopRoutine(flashRoutine_);
    // A stopped routine does not reach its own final reset, so the colour is put back here.
    if (SpriteRenderer* r = spriteRenderer.Get()) r->color = defaultColor_;
}

void CharacterSelected::Init(Character* character) {
    if (!character) return;
    float w = character->Width();
    auto round2 = [](float v) { return std::nearbyint(v * 100) / 100; };
    if (SpriteRenderer* below = belowIcon.Get()) {
        // Keeps the default proportions: a 1 by 0.3 icon under a character 2 wide becomes 2 by
        // 0.6. A zero default width gives height 0 instead of a division by zero.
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
