// The stat cards and their upgrades.
#pragma once

#include "core/base/Singleton.h"

class CardController : public Singleton<CardController> {};
