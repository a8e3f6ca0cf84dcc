/*
 * Turns the panel's text fields into direct changes of the player's data. IntegerOf parses every
 * field, and a handler returns without a change when its field holds no integer. The item lookup
 * also runs on each edit of the id field, so the quantity shown follows the typing. Access is
 * checked in Open, not in the separate handlers.
 */
#include "online/profile/CheatPopup.h"

#include <cerrno>
#include <cstdlib>

#include "battle/campaign/Timeline.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/log/Log.h"
#include "online/settings/SettingPopup.h"
#include "progression/items/Item.h"

std::optional<long long> CheatPopup::IntegerOf(const InputField* field) {
    if (!field) return std::nullopt;
    const std::string& text = field->GetText();
    if (text.empty()) return std::nullopt;
    // strtoll reports overflow through errno but never clears it, so an old error has to be reset
    // first.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The parse must end at the end of the text: "12" gives 12, while "12a" stops at the "a" and
    // gives nothing.
    if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

void CheatPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(itemButton, this, &CheatPopup::OnCheatItem);
    BindClick(timelineButton, this, &CheatPopup::OnCheatTimeline);
    BindClick(ageButton, this, &CheatPopup::OnCheatAge);
    BindClick(battleIdButton, this, &CheatPopup::OnCheatBattleId);
    if (InputField* field = itemIdInputField.Get()) {
        // The listener holds a Ref, so an edit after the popup is gone does nothing.
        Ref<CheatPopup> self(this);
        field->onValueChanged.Add([self](const std::string&) {
            if (CheatPopup* live = self.Get()) live->UpdateItemQuantityText();
        });
    }
}

void CheatPopup::Open() {
    // A shipped build never shows the button; a panel opened another way goes at once.
    if (!SettingPopup::CheatAllowed()) {
        Log::Warning("cheat panel: refused (developer mode off or not a test device)");
        // The base Open runs first even when access is refused, so that Close acts on a popup that
        // has been opened.
        BigPopup::Open();
        Close();
        return;
    }
    BigPopup::Open();
    UpdateItemQuantityText();
}

void CheatPopup::UpdateItemQuantityText() {
    Text* text = currentItemQuantityText.Get();
    if (!text) return;
    DataController* data = DATA();
    auto index = IntegerOf(itemIdInputField.Get());
    // The index is checked as a long long before it is used, so negative or huge input cannot
    // reach the vector; an empty slot also reads as an incorrect id.
    if (!data || !index || *index < 0 || *index >= static_cast<long long>(data->items.size()) ||
        !data->items[*index]) {
        text->SetText("Incorrect item id");
        return;
    }
    text->SetText("Current Quantity: " +
                  Utilities::ConvertNumber(static_cast<double>(data->items[*index]->Quantity())));
}

void CheatPopup::OnCheatItem() {
    DataController* data = DATA();
    auto index = IntegerOf(itemIdInputField.Get());
    auto amount = IntegerOf(itemAmountInputField.Get());
    if (!data || !index || !amount || *index < 0 ||
        *index >= static_cast<long long>(data->items.size()))
        return;
    Item* item = data->items[*index];
    if (!item) return;
    // The sign picks the operation: 30 adds 30, -30 spends 30, and 0 does neither.
    if (*amount > 0) item->Add(*amount);
    if (*amount < 0) item->Spend(-*amount);
}

void CheatPopup::OnCheatTimeline() {
    DataController* data = DATA();
    auto number = IntegerOf(timelineInputField.Get());
    if (!data || !number) return;
    for (size_t i = 0; i < data->timelines.size(); ++i) {
        data->SetCurrentTimeline(static_cast<int>(*number));
        // Age and battle return to 0 with the timeline, so no position from the previous one is
        // carried over.
        data->SetCurrentAge(0);
        data->SetCurrentBattleIndex(0);
    }
}

void CheatPopup::OnCheatAge() {
    DataController* data = DATA();
    auto number = IntegerOf(ageInputField.Get());
    if (!data || !number || data->timelines.empty()) return;
    // The number is matched against the ids of the current timeline's ages, not their positions;
    // an id that is not found leaves the age as it was.
    for (const Age* age : data->timelines[data->TimelineId()]->ages)
        if (age && age->id == *number) data->SetCurrentAge(static_cast<int>(*number));
}

void CheatPopup::OnCheatBattleId() {
    DataController* data = DATA();
    auto number = IntegerOf(battleIdInputField.Get());
    if (!data || !number || data->timelines.empty()) return;
    for (const Age* age : data->timelines[data->TimelineId()]->ages)
        if (age && age->id == *number) data->SetCurrentBattleIndex(static_cast<int>(*number));
}
