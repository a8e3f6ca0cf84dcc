// What the online layer shows of the battle in progress.
#pragma once

#include "core/base/Singleton.h"

class BattleInfo : public Singleton<BattleInfo> {};
