// Registry of popup templates and the stack of open modal popups.
#pragma once

#include "core/base/Singleton.h"

class PopupController : public SingletonPersistent<PopupController> {};
