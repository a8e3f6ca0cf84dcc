// Wires a button's click to a member of a behaviour without keeping the behaviour alive: the
// call is dropped once either is gone. Popups and frames made from templates bind their buttons
// this way when they are created, so that every copy calls itself.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

template <class T>
void BindClick(const Ref<Button>& button, T* owner, void (T::*method)()) {
    Button* b = button.Get();
    if (!b || !owner) return;
    Ref<T> self(owner);
    b->onClick.Add([self, method] {
        if (T* live = self.Get()) (live->*method)();
    });
}
