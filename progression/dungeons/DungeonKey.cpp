/*
 * Keeps a key's stock and its next refill date in StoredValues, under names built from the item
 * id. Reads and writes of the stock pass through RefillIfDue first, and each store ends in the
 * dungeon's change event, which open views listen to.
 */
#include "progression/dungeons/DungeonKey.h"

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"

std::string DungeonKey::KeyChangeEvent() const {
    return "OnDungeon" + std::to_string(dungeonId) + "KeyChange";
}

DateTime DungeonKey::TimeReset() const {
    return StoredValues::GetDate(id + "_Time_Reset");
}

void DungeonKey::SetTimeReset(const DateTime& value) {
    StoredValues::SetDate(id + "_Time_Reset", value);
}

void DungeonKey::StoreQuantity(int64_t value) const {
    StoredValues::SetInt64(AmountKey(), value);
    EventBus::Emit(KeyChangeEvent());
}

bool DungeonKey::RefillIfDue() const {
    if (!DataController::IsDailyResetDue(TimeReset())) return false;
    // The reset is written first: a listener of the change event reads the stock again.
    StoredValues::SetDate(id + "_Time_Reset", DataController::NextDailyReset());
    // Replaces what was left: with a daily amount of 2, a stock of 5 becomes 2.
    StoreQuantity(dailyAmount.GetCalculatedValue());
    return true;
}

int64_t DungeonKey::Quantity() const {
    RefillIfDue();
    return StoredValues::GetInt64(AmountKey(), 0);
}

void DungeonKey::SetQuantity(int64_t value) {
    // A due refill has to happen before the write. Otherwise, with 2 keys a day, a stored 5 would
    // be overwritten with 2 at the next read.
    RefillIfDue();
    StoreQuantity(value);
}

void DungeonKey::Add(int64_t amount, Transform* startPos, Transform* endPos,
                     std::function<void()> iconMoveComplete, const std::string&) {
    if (amount < 1) return;
    SetQuantity(Quantity() + static_cast<int32_t>(amount));
    // The stock is already stored here; what follows is only the icon flight, which needs a start
    // position.
    if (!startPos) return;
    if (!endPos)
        if (GameStateController* states = GameStateController::Instance())
            if (!states->mainNavigationButtons.empty())
                if (MainNavigationButton* first = states->mainNavigationButtons.front().Get())
                    endPos =
                        first->iconImage ? first->iconImage->GetTransform() : first->GetTransform();
    if (UIController* ui = UIController::CachedInstance())
        ui->SpawnIcon(this, startPos, endPos, nullptr, amount, std::move(iconMoveComplete));
}

void DungeonKey::Spend(int64_t amount, Text*, const std::string&) {
    SetQuantity(Quantity() - static_cast<int32_t>(amount));
}
