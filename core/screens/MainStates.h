// The main screens whose own content comes with later features: each exists, with its unlock
// rule, and shows an empty page until its feature is built.
#pragma once

#include "core/screens/State.h"
#include "progression/shop/ShopState.h"
#include "progression/skills/SkillsState.h"

class CardsState : public State {};
class DungeonState : public State {};
