// Tells the player when a newer version of the app is out.
#pragma once

#include "core/base/Singleton.h"

class InAppUpdateController : public SingletonPersistent<InAppUpdateController> {};
