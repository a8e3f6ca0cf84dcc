// The game's stat cards, in the order the cards screen shows them.
#pragma once

#include <vector>

#include "core/base/Singleton.h"

class StatCard;

class CardController : public Singleton<CardController> {
public:
    // Content outlives the scene, so plain pointers (the cloud snapshot walks this list too).
    std::vector<StatCard*> cards;
};
