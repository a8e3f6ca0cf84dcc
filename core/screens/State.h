// The base of the main screens (battle, cards, skills, evolution, mastery, dungeon, shop): the
// resource counters the screen shows and the rule that says when it is available.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/ui/ItemQuantityBar.h"
#include "engine/core/Object.h"

class UnlockCondition;

class State : public CoreBehaviour {
public:
    State() = default;
    // Screens are scene objects, never copied from a template.
    State(const State&) = delete;

    // The counters of this screen; flying reward icons and quantity changes refresh them.
    std::vector<Ref<ItemQuantityBar>> itemQuantityBars;
    // When the screen is available. Content outlives every screen, so a plain pointer; a screen
    // without one is always available.
    UnlockCondition* unlockCondition = nullptr;

    // Whether the screen can be opened now.
    bool Unlocked() const;

protected:
    // Run when the screen's object is shown and hidden; screens override them and call the base
    // first.
    virtual void OnShow() {}
    virtual void OnHide() {}

    void OnActivated() override { OnShow(); }
    void OnDeactivated() override { OnHide(); }
};
