// The running battle: status, food, enemy waves, allies and enemies.
#pragma once

#include <cstdint>

#include "core/base/Singleton.h"

// Where the battle of the scene stands: None until one starts, InProgress while it runs.
enum class BattleStatus : int32_t { None = 0, InProgress = 1, Win = 2, Lose = 3 };

class BattleController : public Singleton<BattleController> {
public:
    BattleStatus status = BattleStatus::None;
};
