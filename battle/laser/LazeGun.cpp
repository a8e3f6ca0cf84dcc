#include "battle/laser/LazeGun.h"

#include "battle/laser/BeamStatic.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace Entities::Guns {

void LazeGun::OnStarted() {
    if (!beam) beam.Reset(GetGameObject()->GetComponentInChildren<Bullets::BeamStatic>(true));
    // The beam stays where it was fired from while the gun turns on.
    if (Bullets::BeamStatic* b = beam.Get()) b->GetGameObject()->SetParent(nullptr, true);
}

void LazeGun::Shoot() {
    if (!CanShoot()) return;
    Bullets::BeamStatic* b = beam.Get();
    if (!b) {
        Log::Error("laser gun '{}' has no beam to fire", GetGameObject()->Name());
        return;
    }
    const Vector3 at = MuzzlePosition();
    b->SpawnBeam(Vector2{at.x, at.y}, Right(), beamSpeed);
    AfterShot();
}

void LazeGun::Tick() {
    // The engine's key set has no letter keys: the space bar is the laser's trigger.
    if (Input::GetKeyDown(Key::Space)) Shoot();
}

}  // namespace Entities::Guns
