// An on/off switch, and a group in which at most one switch is on.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/ui/Button.h"

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on (the check mark).
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    Action<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Switches, raising onValueChanged when the state changes; in a group, switching one on
    // switches the others off.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
};

class ToggleGroup : public Behaviour {
public:
    // Whether the toggle that is on may be switched off by clicking it again.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles_;
};
