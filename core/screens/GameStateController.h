// The main screens and the navigation bar that switches them.
#pragma once

#include "core/base/Singleton.h"

class GameStateController : public Singleton<GameStateController> {};
