// The main screens, for the screen controller and the layout to name; a screen whose feature is
// not built yet exists, with its unlock rule, and shows an empty page.
#pragma once

#include "core/screens/State.h"
#include "progression/cards/CardsState.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/shop/ShopState.h"
#include "progression/skills/SkillsState.h"
