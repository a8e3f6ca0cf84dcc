// The survival event's battle mode.
#pragma once

#include "core/base/Singleton.h"

class SurvivalEventController : public Singleton<SurvivalEventController> {};
