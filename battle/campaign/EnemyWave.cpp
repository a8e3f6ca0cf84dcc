/*
 * Turns the JSON text of an age's enemy waves into an EnemyWaveOfAge and builds the key that text
 * is stored under. Parse fails as a whole only when the text or its outer shape is wrong; a bad
 * entry inside the list is logged and dropped while its neighbours stay in order. An empty record
 * and nullopt therefore mean different things to the caller: no waves, or no usable text.
 */
#include "battle/campaign/EnemyWave.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace {
// A member read as a number of the wanted kind; absent reads 0, a wrong type fails.
template <class T>
bool ReadNumber(const nlohmann::json& entry, const char* name, T& out) {
    auto it = entry.find(name);
    if (it == entry.end() || it->is_null()) {
        out = 0;
        return true;
    }
    if (!it->is_number()) return false;
    // For integer members 3.0 is refused because it is stored as a float. Reading into 64 bits
    // first lets 3000000000 be rejected by the range test instead of being narrowed by the cast.
    if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
        auto v = it->get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<T>(v);
    } else {
        out = it->get<T>();
    }
    return true;
}
}  // namespace

std::optional<EnemyWaveOfAge> EnemyWaveOfAge::Parse(const std::string& text,
                                                    const std::string& source,
                                                    std::optional<size_t> enemyCount) {
    if (text.empty()) {
        Log::Error("{}: no enemy-wave text", source);
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, so it has to be
    // tested before the value is used.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("{}: enemy-wave text is not valid JSON", source);
        return std::nullopt;
    }
    if (!json.is_object()) {
        Log::Error("{}: enemy-wave text must be an object with \"enemyWaves\"", source);
        return std::nullopt;
    }
    EnemyWaveOfAge record;
    auto list = json.find("enemyWaves");
    if (list == json.end() || list->is_null()) return record;
    if (!list->is_array()) {
        Log::Error("{}: \"enemyWaves\" must be a list", source);
        return std::nullopt;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        EnemyWave wave;
        if (!entry.is_object() || !ReadNumber(entry, "characterId", wave.characterId) ||
            !ReadNumber(entry, "numberSpawn", wave.numberSpawn) ||
            !ReadNumber(entry, "timeCoolDown", wave.timeCoolDown)) {
            Log::Error("{}: enemy wave {} is not a wave record; skipped", source, i);
            continue;
        }
        // With an enemyCount of 5, ids 0 to 4 pass and -1 and 5 are skipped. Without a count even
        // a negative id is kept here.
        if (enemyCount &&
            (wave.characterId < 0 || static_cast<size_t>(wave.characterId) >= *enemyCount)) {
            Log::Error("{}: enemy wave {} names enemy {} of {}; skipped", source, i,
                       wave.characterId, *enemyCount);
            continue;
        }
        // The cool-down test is negated so that a NaN would fail it too. Zero passes for both
        // members.
        if (wave.numberSpawn < 0 || !(wave.timeCoolDown >= 0)) {
            Log::Error("{}: enemy wave {} has a negative count or cool-down; skipped", source, i);
            continue;
        }
        record.enemyWaves.push_back(wave);
    }
    return record;
}

// For example, positions 0 and 2 give "timeline_0_age_2_enemy_wave_data".
std::string EnemyWaveKey(int timelineIndex, int ageIndex) {
    return "timeline_" + std::to_string(timelineIndex) + "_age_" + std::to_string(ageIndex) +
           "_enemy_wave_data";
}
