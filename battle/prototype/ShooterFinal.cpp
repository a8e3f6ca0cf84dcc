/*
 * Counts down game time and, at zero, copies the projectile template, places the copy and hands it
 * the target, speed, height and curves.
 */
#include "battle/prototype/ShooterFinal.h"

#include "battle/prototype/NewProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

void ShooterFinal::Tick() {
    // The timer starts at 0, so the first Tick shoots at once.
    shootTimer -= Time::DeltaTime();
    if (shootTimer > 0) return;
    // A rate of zero or less would shoot every frame.
    if (!(shootRate > 0)) {
        Log::Error("shooter '{}' has a shoot rate of {}; it does not shoot",
                   GetGameObject()->Name(), shootRate);
        // Switching itself off keeps the error from being logged in each frame.
        SetEnabled(false);
        return;
    }
    // Set, not added to, so time overrun by a long frame is dropped and a Tick shoots at most
    // once.
    shootTimer = shootRate;
    Shoot();
}

void ShooterFinal::Shoot() {
    GameObject* tmpl = projectileTemplate.Get();
    if (!tmpl) {
        Log::Error("shooter '{}' has no projectile template", GetGameObject()->Name());
        return;
    }
    GameObject* copy = Instantiate(*tmpl);
    if (!copy) return;
    // Must come before InitializeProjectile, which measures the arc from this position.
    copy->GetTransform()->SetPosition(GetTransform()->Position());
    copy->GetTransform()->SetRotation(0);
    NewProjectile* p = copy->GetComponent<NewProjectile>();
    if (!p) {
        Log::Error("shooter '{}': its projectile template has no NewProjectile",
                   GetGameObject()->Name());
        // Otherwise the useless copy would stay in the scene.
        Destroy(copy);
        return;
    }
    p->InitializeProjectile(target.Get(), projectileMaxMoveSpeed, projectileMaxHeight);
    p->InitializeAnimationCurves(trajectoryAnimationCurve, axisCorrectionAnimationCurve,
                                 projectileSpeedAnimationCurve);
}
