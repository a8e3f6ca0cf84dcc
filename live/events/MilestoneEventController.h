// The milestone live events.
#pragma once

#include "core/base/Singleton.h"

class MilestoneEventController : public Singleton<MilestoneEventController> {};
