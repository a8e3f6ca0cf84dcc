/*
 * Keeps a stat card's progress in the key-value store and works out its levels from the copies
 * collected. Getters and setters go straight to the store under the card's id plus a suffix, so
 * two objects with the same id share their progress. Add opens the card with its first copy and
 * counts the later ones. Levelling does not reduce that count: CopiesLeft subtracts what the
 * reached levels have taken, and CanLevelUp compares the rest with the next level's need.
 */
#include "progression/cards/StatCard.h"

#include <algorithm>
#include <limits>

#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/ui/UIController.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"

namespace {
// These suffixes are part of the saved data: renaming one makes existing progress read as its
// default. A new property also needs its suffix in StoreKeys.
constexpr const char* kOpened = "_Opened";
constexpr const char* kLevel = "_Level";
constexpr const char* kAmount = "_Amount";
constexpr const char* kMaxAmount = "_Max_Amount";
constexpr const char* kIsNew = "_Is_New_Card";
constexpr const char* kChecked = "_Checked_Information";

// The cards entry of the navigation bar, where a card's icons fly by default.
Transform* CardsNavigationIcon() {
    GameStateController* states = GameStateController::CachedInstance();
    if (!states || states->mainNavigationButtons.size() <= 3) return nullptr;
    MainNavigationButton* nav = states->mainNavigationButtons[3].Get();
    Image* icon = nav ? nav->iconImage.Get() : nullptr;
    return icon ? icon->GetTransform() : nullptr;
}
}  // namespace

int64_t StatCard::Quantity() const {
    return KeyValueStore::GetInt(id + kAmount, 0);
}
void StatCard::SetQuantity(int64_t value) {
    // The store takes 32-bit numbers, so a larger count is held at the limit instead of wrapping:
    // 3000000000 becomes 2147483647.
    const int64_t clamped = std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max());
    KeyValueStore::SetInt(id + kAmount, static_cast<int32_t>(clamped));
}
bool StatCard::Opened() const {
    return KeyValueStore::GetInt(id + kOpened, 0) == 1;
}
void StatCard::SetOpened(bool value) {
    KeyValueStore::SetInt(id + kOpened, value ? 1 : 0);
}
int32_t StatCard::Level() const {
    return KeyValueStore::GetInt(id + kLevel, 0);
}
void StatCard::SetLevel(int32_t value) {
    KeyValueStore::SetInt(id + kLevel, value);
}
bool StatCard::IsNew() const {
    // The default is 1, unlike the other flags: a card with nothing stored counts as new until it
    // is marked otherwise.
    return KeyValueStore::GetInt(id + kIsNew, 1) == 1;
}
void StatCard::SetIsNew(bool value) {
    KeyValueStore::SetInt(id + kIsNew, value ? 1 : 0);
}
int32_t StatCard::MaxAmount() const {
    return KeyValueStore::GetInt(id + kMaxAmount, 0);
}
void StatCard::SetMaxAmount(int32_t value) {
    KeyValueStore::SetInt(id + kMaxAmount, value);
}
bool StatCard::CheckedInformation() const {
    return KeyValueStore::GetInt(id + kChecked, 0) == 1;
}
void StatCard::SetCheckedInformation(bool value) {
    KeyValueStore::SetInt(id + kChecked, value ? 1 : 0);
}

std::vector<std::string> StatCard::StoreKeys(const std::string& id) {
    return {id + kOpened, id + kLevel, id + kAmount, id + kMaxAmount, id + kIsNew, id + kChecked};
}

bool StatCard::SummonCondition() const {
    DataController* data = DataController::Instance();
    // True from the third battle on.
    return data && data->NumberOfTimePlayBattle() > 2;
}

bool StatCard::CanSummonMore() const {
    int64_t total = 0;
    // Compares with the needs of all levels together, not just the next one. For {0, 2, 3} the
    // limit is 5 counted copies; the one that opened the card comes on top.
    for (int32_t n : cardAmountRequiredPerLevels) total += n;
    return Quantity() < total;
}

void StatCard::Add(int64_t amount, Transform* startPos, Transform* endPos,
                   std::function<void()> iconMoveComplete, const std::string&) {
    // Copies are handled one by one because the card can open or fill up midway. With {0, 2, 3}
    // and 7 copies for an unopened card, the first opens it, five raise the quantity to 5 and the
    // seventh becomes the alternative reward.
    for (int64_t n = 0; n < amount; ++n) {
        if (!CanSummonMore()) {
            if (Item* reward = alternativeReward.item)
                reward->Add(alternativeReward.CalculatedAmount(), startPos, nullptr, {},
                            "card_max");
            else
                Log::Error("stat card '{}' has no alternative reward; a spare copy is lost", id);
            continue;
        }
        if (Opened())
            SetQuantity(Quantity() + 1);
        else
            SetOpened(true);
        // Without a start position the copy is still counted; just the icon is left out.
        if (!startPos) continue;
        Transform* target = endPos ? endPos : CardsNavigationIcon();
        if (UIController* ui = UIController::CachedInstance())
            ui->SpawnIcon(this, startPos, target, target, 1, iconMoveComplete);
    }
}

void StatCard::Spend(int64_t amount, Text*, const std::string&) {
    const int64_t left = Quantity() - amount;
    // Copies count toward levels already reached: a card never holds fewer than none.
    if (left < 0) Log::Error("stat card '{}': spending {} of {} copies", id, amount, Quantity());
    // Overspending is logged and then held at zero. The level stays as it is, so CopiesLeft can go
    // negative after spending.
    SetQuantity(std::max<int64_t>(0, left));
}

int64_t StatCard::CopiesLeft() const {
    int64_t used = 0;
    const int32_t level = Level();
    // Level k has taken entries 0 to k, hence the inclusive bound. For {0, 2, 3} with 5 copies at
    // level 1, 0 + 2 are used and 3 are left. The size check guards against a stored level beyond
    // the table.
    for (int32_t k = 0; k <= level && k < static_cast<int32_t>(cardAmountRequiredPerLevels.size());
         ++k)
        used += cardAmountRequiredPerLevels[static_cast<size_t>(k)];
    return Quantity() - used;
}

bool StatCard::IsAtLastLevel() const {
    // The size is made signed before 1 is taken off, so an empty table gives -1 and level 0
    // already counts as the last. Three entries make level 2 the last.
    return Level() >= static_cast<int32_t>(cardAmountRequiredPerLevels.size()) - 1;
}

int32_t StatCard::CopiesForNextLevel() const {
    // Here 0 means that there is no next level, not that it is free.
    if (IsAtLastLevel() || Level() < 0) return 0;
    return cardAmountRequiredPerLevels[static_cast<size_t>(Level() + 1)];
}

bool StatCard::CanLevelUp() const {
    // The level checks are needed besides the comparison: at the last level the need is 0, which
    // any card with no negative remainder would meet.
    return !IsAtLastLevel() && Level() >= 0 && CopiesLeft() >= CopiesForNextLevel();
}
