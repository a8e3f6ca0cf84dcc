/*
 * Switches a flag, shows or hides its graphic, and has a group switch the other toggles off. A
 * change goes through Set, which stores the state, registers with the group and raises the event
 * last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) {
        ShowGraphic();
        return;
    }
    isOn_ = on;
    ShowGraphic();
    // Joining here too: the group may have been set after the toggle was enabled.
    if (ToggleGroup* g = group.Get()) g->Register(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    // Only clicks are refused here; SetIsOn can still switch off the group's last lit toggle.
    if (isOn_ && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnActivated() {
    if (ToggleGroup* g = group.Get()) g->Register(this);
    ShowGraphic();
}

void Toggle::OnDeactivated() {
    Selectable::OnDeactivated();
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
    // Runs for toggles already listed too, so each switch-on reaches the others.
    if (t->IsOn()) NotifyOn(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references that have become empty.
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(), [t](auto& r) { return !r || r == t; }),
        toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle* t) {
    // Iterates over a copy, because SetIsOn registers again and raises handlers, which may change
    // the list. The others raise their events even when `t` was set without notifying.
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* other = r.Get(); other && other != t && other->IsOn()) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.Get()) t->SetIsOn(false);
}
