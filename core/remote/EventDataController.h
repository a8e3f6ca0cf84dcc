// Loads the unlock windows of the live events from remote configuration.
#pragma once

#include "core/base/Singleton.h"

class EventDataController : public SingletonPersistent<EventDataController> {};
