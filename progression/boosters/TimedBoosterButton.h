// The battle screen's button of the running timed booster.
#pragma once

#include "core/base/Singleton.h"

class TimedBoosterButton : public Singleton<TimedBoosterButton> {};
