// The modifier kinds that change stats and the stat-change bars.
#pragma once

#include "core/base/Singleton.h"

class ModifierController : public Singleton<ModifierController> {};
