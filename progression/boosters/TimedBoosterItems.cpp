/*
 * Stores what the player holds of tickets and instant items, and flies their icons to the HUD. A
 * ticket is a stored count that Add and Spend change. An instant item is a stored pending flag:
 * Add and ActivateInstantly set it, and TimedBooster::CheckInstantActivationItem later turns it
 * into seconds and clears it. Flights and sounds need a start position, while the stored values
 * change without one.
 */
#include "progression/boosters/TimedBoosterItems.h"

#include "core/audio/AudioController.h"
#include "core/data/StoredValues.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "progression/boosters/TimedBoosterButton.h"

namespace {
// Falls back step by step: the small icon at `index`, then the button itself when the index is out
// of range (-1 included) or the icon is gone, then null when there is no button.
Transform* ButtonEndPosition(int index) {
    TimedBoosterButton* button = TimedBoosterButton::CachedInstance();
    if (!button) return nullptr;
    if (index >= 0 && index < static_cast<int>(button->timedBoosteIconMinis.size()))
        if (TimedBoosteIconMini* icon = button->timedBoosteIconMinis[index].Get())
            return icon->GetTransform();
    return button->GetTransform();
}

void PlayCollect(const std::string& clip) {
    if (clip.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(clip);
}
}  // namespace

int64_t TimedBoosterTicket::Quantity() const {
    return StoredValues::GetInt64(id, 0);
}
void TimedBoosterTicket::SetQuantity(int64_t value) {
    StoredValues::SetInt64(id, value);
}

void TimedBoosterTicket::Add(int64_t amount, Transform* startPos, Transform* endPos,
                             std::function<void()> iconMoveComplete, const std::string&) {
    if (!endPos) endPos = GetEndPosition();
    // Stored before the icon flies, so the tickets count even if no flight can be shown.
    SetQuantity(Quantity() + amount);
    // Without a start position there is no sound or flight, and iconMoveComplete is not called.
    if (!startPos) return;
    PlayCollect(collectSfx);
    if (UIController* ui = UIController::CachedInstance())
        ui->SpawnIcon(this, startPos, endPos, nullptr, 1, std::move(iconMoveComplete));
}

void TimedBoosterTicket::Spend(int64_t amount, Text*, const std::string&) {
    SetQuantity(Quantity() - amount);
}

Transform* TimedBoosterTicket::GetEndPosition() const {
    return ButtonEndPosition(IconIndex());
}

bool InstantTimedBoosterItem::Opened() const {
    // Kept in the store, so an item granted but not yet folded is still pending after a restart.
    return KeyValueStore::GetInt(id + "_Opened", 0) == 1;
}
void InstantTimedBoosterItem::SetOpened(bool value) {
    KeyValueStore::SetInt(id + "_Opened", value ? 1 : 0);
}

void InstantTimedBoosterItem::Add(int64_t, Transform* startPos, Transform* endPos,
                                  std::function<void()> iconMoveComplete, const std::string&) {
    if (startPos) {
        PlayCollect(collectSfx);
        if (UIController* ui = UIController::CachedInstance())
            ui->SpawnIconSlow(this, startPos, endPos, nullptr, 1, std::move(iconMoveComplete));
    }
    // Only marks the item. Its seconds reach the booster at the next CheckInstantActivationItem.
    SetOpened(true);
}

void InstantTimedBoosterItem::ActivateInstantly(Transform* startPos, Transform* endPos,
                                                std::function<void()>, const std::string&) {
    if (!endPos) endPos = GetEndPosition();
    if (startPos) {
        PlayCollect(collectSfx);
        if (UIController* ui = UIController::CachedInstance())
            ui->SpawnIconSlow(this, startPos, endPos, nullptr, 1, [] {
                // Looked up at landing and not captured at launch, since the button may have gone
                // away during the flight.
                if (TimedBoosterButton* button = TimedBoosterButton::CachedInstance())
                    button->CheckTimedBooster();
            });
    }
    // The fold at landing counts only items whose flag is set by then. Without a flight the item
    // stays pending until the next check.
    SetOpened(true);
}

Transform* InstantTimedBoosterItem::GetEndPosition() const {
    return ButtonEndPosition(IconIndex());
}

Transform* InstantX2EventPointsBooster::GetEndPosition() const {
    TimedBoosterButton* button = TimedBoosterButton::CachedInstance();
    if (button)
        if (UIX2EventPoints* widget = button->x2EventPointsBoosterUI.Get())
            return widget->GetTransform();
    // -1 is outside the icon list, so this gives the button itself, or null without one.
    return ButtonEndPosition(-1);
}
