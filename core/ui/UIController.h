// The notification bar, flying resource icons and floating texts.
#pragma once

#include "core/base/Singleton.h"

class UIController : public Singleton<UIController> {};
