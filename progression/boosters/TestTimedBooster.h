// A timed booster for trying the booster flow.
#pragma once

#include "core/base/Singleton.h"

class TestTimedBooster : public Singleton<TestTimedBooster> {};
