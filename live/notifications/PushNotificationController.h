// Plans the local notifications while the app is paused.
#pragma once

#include "core/base/Singleton.h"

class PushNotificationController : public SingletonPersistent<PushNotificationController> {};
