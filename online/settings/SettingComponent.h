// An on/off switch of the settings popup stored under its id (1 on, anything else off; on when
// never set). "Music" and "Sound" also mute and unmute the game's players.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"

class SettingComponent : public CoreBehaviour {
public:
    static constexpr float kKnobX = 60;
    static constexpr float kKnobSeconds = 0.2f;

    std::string settingId;
    Ref<GameObject> handle;
    Ref<GameObject> onObject;
    Ref<GameObject> offObject;
    Ref<Button> button;

    bool Value() const;
    void SetValue(bool on) const;
    void OnClick();

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void ShowState(bool on);
};
