// Projectile kinds that exist only as data: a template of either launches nothing.
#pragma once

#include "battle/projectiles/Projectile.h"

class AoeProjectile : public Projectile {};
class WizardProjectile : public Projectile {};
