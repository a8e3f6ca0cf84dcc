// The running battle: status, food, enemy waves, allies and enemies.
#pragma once

#include "core/base/Singleton.h"

class BattleController : public Singleton<BattleController> {};
