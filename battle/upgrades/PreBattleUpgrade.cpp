/*
 * Builds permanent upgrades from JSON records and works out their values, prices and display text.
 * The level lives in the key-value store and not in the object, so values and prices are computed
 * afresh from it at each call. Base health also depends on the player's age, while food production
 * depends on the level alone. An upgrade stores the new level first and then announces it on the
 * event bus.
 */
#include "battle/upgrades/PreBattleUpgrade.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/content/GameContent.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/content/Content.h"
#include "engine/events/EventBus.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
int PlayerAge() {
    DataController* data = DataController::Instance();
    // Without a data controller the age comes from the store, and is 0 if none was saved.
    return data ? data->CurrentAge() : KeyValueStore::GetInt("Current_Age", 0);
}

// Rounds half away from zero; a price past what 64 bits hold (or not a number at all, as an
// infinite power gives) saturates instead of wrapping.
int64_t RoundPrice(float value) {
    // NaN fails every comparison below and would reach the integer cast, whose result is then
    // undefined.
    if (std::isnan(value)) return std::numeric_limits<int64_t>::max();
    float rounded = std::round(value);
    // As a float the 64-bit maximum rounds up to 2^63, which no longer fits, so equality has to
    // saturate too.
    if (rounded >= static_cast<float>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (rounded <= 0) return 0;
    return static_cast<int64_t>(rounded);
}
}  // namespace

// The id is part of the storage key: upgrades with the same id share a level, and renaming one
// makes it start again from 0.
int PreBattleUpgrade::Level() const {
    return KeyValueStore::GetInt(id + "_Level", 0);
}
void PreBattleUpgrade::SetLevel(int level) {
    KeyValueStore::SetInt(id + "_Level", level);
}

void PreBattleUpgrade::OnUpgrade() {
    int level = Level();
    // A level at the top of its range stays there rather than wrapping to a negative one.
    if (level < std::numeric_limits<int>::max()) SetLevel(level + 1);
}

std::string PreBattleUpgrade::UnitText() const {
    if (measurementUnitLocalizedString.empty() ||
        !Localization::HasTerm(measurementUnitLocalizedString))
        return "";
    return Localization::Translate(measurementUnitLocalizedString);
}

std::string PreBattleUpgrade::FloatText(float value) {
    // The shortest text that reads back as the same float: 0.18 rather than the digits of its
    // double.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // The text has no terminating zero, so the string is cut at the end pointer.
    if (error != std::errc()) return Utilities::DefaultNumberText(value);
    return std::string(buffer, end);
}

std::string PreBattleUpgrade::PlainValueString(float value) const {
    return FloatText(value) + UnitText();
}

std::string PreBattleUpgrade::ValueString() const {
    float value = Value();
    std::string shown = convertValue ? Utilities::ConvertNumber(value) : FloatText(value);
    return shown + UnitText();
}

// The kind picks the class, and an empty one gives the plain upgrade. Returns null after logging
// when the kind, modifier type or currency is not recognised; an empty currency is accepted and
// skips the lookup.
std::unique_ptr<PreBattleUpgrade> PreBattleUpgrade::FromJson(const nlohmann::json& record) {
    std::string kind;
    ReadField(record, "kind", kind);
    std::unique_ptr<PreBattleUpgrade> upgrade;
    if (kind.empty())
        upgrade = std::make_unique<PreBattleUpgrade>();
    else if (kind == "BaseHealth")
        upgrade = std::make_unique<PreBattleUpgradeBaseHealth>();
    else if (kind == "FoodProduction")
        upgrade = std::make_unique<PreBattleUpgradeFoodProduction>();
    else {
        Log::Error("pre-battle upgrade: unknown kind '{}'", kind);
        return nullptr;
    }
    ReadField(record, "id", upgrade->id);
    ReadField(record, "convertValue", upgrade->convertValue);
    ReadField(record, "measurementUnitLocalizedString", upgrade->measurementUnitLocalizedString);
    ReadField(record, "costToUpgrade", upgrade->costToUpgrade);
    int type = static_cast<int>(ModifierType::Flat);
    ReadField(record, "modifierType", type);
    // Checked while still an int, so that no value outside the enumerators gets into modifierType.
    if (type < 0 || type > static_cast<int>(ModifierType::PercentMult)) {
        Log::Error("pre-battle upgrade {}: modifier type {} is not one of 0, 1, 2", upgrade->id,
                   type);
        return nullptr;
    }
    upgrade->modifierType = static_cast<ModifierType>(type);
    float value = 0;
    ReadField(record, "value", value);
    upgrade->SetValue(value);
    std::string currency;
    ReadField(record, "resourceRequire", currency);
    if (!currency.empty()) {
        upgrade->resourceRequire = GameContent::FindItem(currency);
        if (!upgrade->resourceRequire) {
            Log::Error("pre-battle upgrade {}: unknown currency '{}'", upgrade->id, currency);
            return nullptr;
        }
    }
    return upgrade;
}

// Each level multiplies the price by 1.2 and each age by 8, from a base of 30. Level 2 in age 1
// gives 1.44 * 240 = 345.6, rounded to 346.
int64_t PreBattleUpgradeBaseHealth::CostFor(int level, int age) {
    float cost = std::pow(1.2f, static_cast<float>(level)) *
                 (std::pow(8.0f, static_cast<float>(age)) * 30.0f);
    return RoundPrice(cost);
}

float PreBattleUpgradeBaseHealth::ValueFor(int level, int age) {
    const float c = std::round(2.0f * std::pow(3.0f, static_cast<float>(age)));
    // The exponent is one ahead of the level, so the curve already stands at 1.15 times the base
    // at level 0. In age 1 the base is 6: at level 3 the curve gives about 10.49 against 10, less
    // than a point ahead, so the value is 6 + 3 = 9. At level 4 it gives about 12.07 against 11,
    // so the value jumps to 12.
    const float g = std::pow(1.15f, static_cast<float>(level) + 1.0f);
    // Early levels grow by one; once the exponential curve is a whole point ahead it takes over.
    if (g * c - (c + static_cast<float>(level) + 1.0f) < 1.0f) return c + static_cast<float>(level);
    return std::round(g * c);
}

float PreBattleUpgradeBaseHealth::Value() const {
    return ValueFor(Level(), PlayerAge());
}

int64_t PreBattleUpgradeBaseHealth::CostToUpgrade() const {
    return CostFor(Level(), PlayerAge());
}

void PreBattleUpgradeBaseHealth::OnUpgrade() {
    // The level is stored before the event goes out, so a listener that asks for the value or cost
    // gets the new one.
    PreBattleUpgrade::OnUpgrade();
    EventBus::Emit("OnUpgradeBaseHealth");
}

// Starts at 8 and grows by 18% a level: level 1 costs 9.44, rounded to 9, and level 2 about 11.14,
// rounded to 11.
int64_t PreBattleUpgradeFoodProduction::CostFor(int level) {
    return RoundPrice(std::pow(1.18f, static_cast<float>(level)) * 8.0f);
}

float PreBattleUpgradeFoodProduction::ValueFor(int level) {
    // Grows by a fixed step: 0.18 at level 0, 0.2 at level 1, 0.28 at level 5.
    const float raw = 0.18f + 0.02f * static_cast<float>(level);
    // Four decimals, halves to even, so that 0.2 shows as 0.2 and not 0.200000003.
    return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 10000.0) / 10000.0);
}

float PreBattleUpgradeFoodProduction::Value() const {
    return ValueFor(Level());
}

int64_t PreBattleUpgradeFoodProduction::CostToUpgrade() const {
    return CostFor(Level());
}

void PreBattleUpgradeFoodProduction::OnUpgrade() {
    PreBattleUpgrade::OnUpgrade();
    EventBus::Emit("OnUpgradeFoodProduction");
}
