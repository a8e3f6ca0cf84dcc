// Offers support cards during a battle and runs the chosen ones.
#pragma once

#include "core/base/Singleton.h"

class SupportCardController : public Singleton<SupportCardController> {};
