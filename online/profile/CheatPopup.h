// The test devices' cheat panel: items by index and amount, the timeline, the age and the
// battle. It opens only in developer mode on a device of the remote test-device list; opened
// any other way it logs and closes at once. Its grants and spends carry no placement, so they
// send no resource analytics.
#pragma once

#include <optional>
#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class CheatPopup : public BigPopup {
public:
    Ref<Text> currentItemQuantityText;
    Ref<Text> currentStatModifierValueText;
    Ref<InputField> itemIdInputField;
    Ref<InputField> itemAmountInputField;
    Ref<InputField> timelineInputField;
    Ref<InputField> ageInputField;
    Ref<InputField> battleIdInputField;
    Ref<InputField> statModifierIdInputField;
    Ref<InputField> statModifierAmountInputField;
    Ref<Button> itemButton;
    Ref<Button> timelineButton;
    Ref<Button> ageButton;
    Ref<Button> battleIdButton;

    // The field's whole text as an integer; nothing when empty or not one.
    static std::optional<long long> IntegerOf(const InputField* field);

    void Open() override;
    void UpdateItemQuantityText();
    void OnCheatItem();
    void OnCheatTimeline();
    void OnCheatAge();
    void OnCheatBattleId();
    // The stat-modifier fields have no effect.
    void UpdateCurrentStatModifierValue() {}
    void OnCheatStat() {}

protected:
    void OnCreated() override;
};
