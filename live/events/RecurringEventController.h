// The recurring live events.
#pragma once

#include "core/base/Singleton.h"

class RecurringEventController : public Singleton<RecurringEventController> {};
