// The laser gun: the same gate and bookkeeping as every gun, but a shot fires the gun's beam
// from the muzzle along the gun's right axis; the fire key shoots.
#pragma once

#include "battle/laser/Gun.h"

namespace Entities::Bullets {
class BeamStatic;
}

namespace Entities::Guns {

class LazeGun : public Gun {
public:
    // World units per second the beam's tip advances.
    float beamSpeed = 10;
    Ref<Bullets::BeamStatic> beam;

    void Shoot() override;

protected:
    void OnStarted() override;
    // A press of the fire key shoots.
    void Tick() override;
};

}  // namespace Entities::Guns
