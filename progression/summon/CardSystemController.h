// The summoning tiers, the summon level and the insurance counter.
#pragma once

#include "core/base/Singleton.h"

class CardSystemController : public Singleton<CardSystemController> {};
