/*
 * Keeps resource quantities as decimal text in the key-value store and carries out grants and
 * charges on them. Each change reads the stored quantity, computes with saturation and writes it
 * back before the change event is sent, so listeners already see the new value. Flows with a
 * placement are also reported to the analytics controllers and to onFlowLogged. The display
 * follows last, as flying icons, a given text or the current screen's counter.
 */
#include "progression/items/Resource.h"

#include <charconv>
#include <limits>

#include "core/audio/AudioController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/UIController.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_mission/DailyMissionController.h"
#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// Quantities saturate instead of wrapping around.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t out;
    // The builtin returns true on overflow. That takes two operands of the same sign, so the sign
    // of b tells which limit was crossed: the maximum minus 5, plus 10, gives the maximum.
    if (__builtin_add_overflow(a, b, &out))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

void LogEarned(ResourceType type, int64_t amount, const std::string& placement) {
    if (auto* firebase = FirebaseServiceController::Instance())
        firebase->LogResourcesEarned(type, amount, placement);
    if (auto* tovra = TovraController::Instance())
        tovra->LogResourcesEarned(type, amount, placement);
    // Sent even when neither analytics controller exists. The flow is a temporary, so a listener
    // that wants to keep it must copy it.
    Resource::onFlowLogged().Invoke({true, type, amount, placement});
}

void LogSpent(ResourceType type, int64_t amount, const std::string& placement) {
    if (auto* firebase = FirebaseServiceController::Instance())
        firebase->LogResourcesSpent(type, amount, placement);
    if (auto* tovra = TovraController::Instance())
        tovra->LogResourcesSpent(type, amount, placement);
    Resource::onFlowLogged().Invoke({false, type, amount, placement});
}

// The icon of the navigation button a main currency's icons fly to when the screen shows no
// counter of it.
Transform* NavigationTarget(std::optional<int> index) {
    // Null if there is no index, the index is out of range, or the button or its icon is missing;
    // Add then keeps the end point it was given.
    if (!index) return nullptr;
    GameStateController* states = GameStateController::CachedInstance();
    if (!states || *index < 0 ||
        static_cast<size_t>(*index) >= states->mainNavigationButtons.size())
        return nullptr;
    MainNavigationButton* button = states->mainNavigationButtons[*index].Get();
    Image* icon = button ? button->iconImage.Get() : nullptr;
    return icon ? icon->GetTransform() : nullptr;
}
}  // namespace

// One action shared by all resources. As a function-local static it is created on first use, so
// subscribers do not depend on the initialization order of other globals.
Action<const ResourceFlow&>& Resource::onFlowLogged() {
    static Action<const ResourceFlow&> action;
    return action;
}

const char* ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::Coin:
            return "Coin";
        case ResourceType::Gem:
            return "Gem";
        case ResourceType::BlueGem:
            return "BlueGem";
        case ResourceType::EnhancementPotion:
            return "EnhancementPotion";
        case ResourceType::PurpleTicket:
            return "PurpleTicket";
        case ResourceType::EventNinjaScroll:
            return "EventNinjaScroll";
        case ResourceType::ScifiEventSerumTube:
            return "ScifiEventSerumTube";
        case ResourceType::SurvivalEventCoin:
            return "SurvivalEventCoin";
        case ResourceType::SurvivalEventExp:
            return "SurvivalEventExp";
    }
    // Reached only by a value outside the enumerators. Having no default case lets compilers warn
    // when a new type is not handled above.
    return "Unknown";
}

void Resource::ResetQuantity(Text* quantityText) {
    SetQuantity(0);
    RefreshQuantityText(quantityText);
}

// A given text takes the place of the counter: the current screen's bar is updated only when no
// text is passed, and nothing happens if there is no bar either.
void Resource::RefreshQuantityText(Text* quantityText) {
    if (quantityText) {
        WriteQuantityText(quantityText, Quantity());
        return;
    }
    if (ItemQuantityBar* bar = UIController::FindCurrentScreenBar(this)) bar->UpdateText();
}

int64_t StoredResource::Quantity() const {
    std::string text = KeyValueStore::GetString(StoreKey(), "0");
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number that fits. "12a" parses as 12 but stops before the end, so
    // it reads as 0, as do an empty or an out-of-range text. A missing key takes the default "0"
    // without an error.
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Error("stored quantity of {} is not a number ('{}'); reading it as 0", StoreKey(),
                   text);
        return 0;
    }
    return value;
}

void StoredResource::SetQuantity(int64_t value) {
    KeyValueStore::SetString(StoreKey(), std::to_string(value));
}

void StoredResource::Add(int64_t amount, Transform* startPos, Transform* endPos,
                         std::function<void()> iconMoveComplete, const std::string& placement) {
    // Zero or a negative amount changes, logs and announces nothing, but the display part below
    // still runs.
    if (amount > 0) {
        SetQuantity(SaturatingAdd(Quantity(), amount));
        // The analytics get the requested amount, even if the stored quantity hit its limit.
        if (!placement.empty()) LogEarned(Type(), amount, placement);
        OnGranted(amount);
        EventBus::Emit(OnQuantityChangeString());
    }
    // Without a start point there is no sound and no flight, and iconMoveComplete is not called,
    // since it is only passed on to the flying icons.
    if (startPos) {
        if (!collectSfx.empty())
            if (auto* audio = AudioController::Instance()) audio->PlaySfx(collectSfx);
        // A main currency flies to its counter, else to its navigation button: an end point
        // without a counter does not catch its icons.
        if (std::optional<int> nav = NavigationButtonIndex()) {
            ItemQuantityBar* bar = endPos ? endPos->GetGameObject()->GetComponent<ItemQuantityBar>()
                                          : UIController::FindCurrentScreenBar(this);
            if (!bar)
                if (Transform* button = NavigationTarget(nav)) endPos = button;
        }
        UIController::Instance()->SpawnResourceIcon(this, startPos, endPos,
                                                    std::move(iconMoveComplete));
    } else if (ItemQuantityBar* bar =
                   endPos ? endPos->GetGameObject()->GetComponent<ItemQuantityBar>() : nullptr) {
        bar->UpdateText();
    } else {
        RefreshQuantityText(nullptr);
    }
}

void StoredResource::Spend(int64_t amount, Text* quantityText, const std::string& placement) {
    // The minimum has no positive counterpart in int64_t and negating it would overflow, so the
    // maximum stands in for it.
    int64_t left = SaturatingAdd(Quantity(), amount == std::numeric_limits<int64_t>::min()
                                                 ? std::numeric_limits<int64_t>::max()
                                                 : -amount);
    // A charge above the balance empties it: 30 held and 50 charged leaves 0, while the log below
    // still reports 50.
    SetQuantity(left < 0 ? 0 : left);
    if (!placement.empty()) LogSpent(Type(), amount, placement);
    EventBus::Emit(OnQuantityChangeString());
    RefreshQuantityText(quantityText);
}

// Runs from Add for positive amounts only, so the mission progress counts coins earned and does
// not fall when coins are spent.
void Coin::OnGranted(int64_t amount) {
    if (auto* missions = DailyMissionController::Instance())
        missions->ChangeProgressValue(0, amount);
}

// Only stores the sum and announces it. The positions, the callback and the placement are ignored:
// no icons, no sound, no analytics, and iconMoveComplete is not called.
void SurvivalEventExp::Add(int64_t amount, Transform*, Transform*, std::function<void()>,
                           const std::string&) {
    if (amount <= 0) return;
    SetQuantity(SaturatingAdd(Quantity(), amount));
    EventBus::Emit(OnQuantityChangeString());
}

void SurvivalEventExp::Spend(int64_t amount, Text*, const std::string&) {
    SetQuantity(SaturatingAdd(Quantity(), -amount));
}
