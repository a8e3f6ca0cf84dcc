/*
 * Keeps the saved unlock flag of a timeline and fills the ages with their enemy waves.
 * LoadCampaignEnemyWaves walks timelines and ages by list position, takes the remote text or the
 * built-in one, and hands it to Age::LoadDataEnemyWave. Waves loaded before the age's enemies are
 * bound are not checked against them, so CheckEnemyWaves has to run after binding.
 */
#include "battle/campaign/Timeline.h"

#include <filesystem>

#include "core/remote/RemoteText.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
std::string UnlockedKey(int id) {
    return "Timeline_" + std::to_string(id) + "_UnLocked";
}

std::string WavesName(const Age& age) {
    return "enemy waves of timeline " + std::to_string(age.timelineId) + " age " +
           std::to_string(age.id);
}
}  // namespace

bool Timeline::Unlocked() const {
    // A stored value wins over the default, so a stored 0 locks timeline 0 as well.
    return KeyValueStore::GetInt(UnlockedKey(id), id == 0 ? 1 : 0) == 1;
}

void Timeline::SetUnlocked(bool value) {
    KeyValueStore::SetInt(UnlockedKey(id), value ? 1 : 0);
}

bool Age::LoadDataEnemyWave(const std::string& data) {
    // Empty text counts as success, so the loader does not go on to its fallback for an age that
    // simply has no waves.
    if (data.empty()) {
        enemyWave.reset();
        return true;
    }
    // Without its templates yet the age cannot tell a bad kind from a good one.
    auto record = EnemyWaveOfAge::Parse(
        data, WavesName(*this),
        enemies.empty() ? std::nullopt : std::optional<size_t>(enemies.size()));
    if (!record) return false;
    // The record is replaced only after a successful parse. A holder of the earlier shared pointer
    // keeps the old waves.
    enemyWave = std::make_shared<EnemyWaveOfAge>(std::move(*record));
    return true;
}

void Age::CheckEnemyWaves() {
    if (!enemyWave) return;
    // The list is edited in place, so other holders of this record see the waves disappear too.
    auto& waves = enemyWave->enemyWaves;
    const size_t before = waves.size();
    std::erase_if(waves, [this](const EnemyWave& w) {
        return w.characterId < 0 || static_cast<size_t>(w.characterId) >= enemies.size();
    });
    if (waves.size() != before)
        Log::Error("{}: {} wave(s) name an enemy kind the age does not have ({} kinds); skipped",
                   WavesName(*this), before - waves.size(), enemies.size());
}

std::string BuiltInRemoteText(const std::string& key) {
    return RemoteText::BuiltIn(key);
}

void LoadCampaignEnemyWaves(const std::vector<Timeline*>& timelines,
                            const FirebaseServiceController* firebase) {
    // The controller is captured as a plain pointer; the lambda is used only during this call.
    LoadCampaignEnemyWaves(timelines, [firebase](int t, int a) {
        return firebase ? firebase->GetBattleEnemyWaveData(t, a)
                        : BuiltInRemoteText(EnemyWaveKey(t, a));
    });
}

void LoadCampaignEnemyWaves(const std::vector<Timeline*>& timelines,
                            const std::function<std::string(int, int)>& remoteText) {
    for (size_t t = 0; t < timelines.size(); ++t) {
        if (!timelines[t]) continue;
        const auto& ages = timelines[t]->ages;
        for (size_t a = 0; a < ages.size(); ++a) {
            Age* age = ages[a];
            if (!age) continue;
            // The key and the remote lookup use list positions, not the id fields, so reordering
            // the lists changes which waves an age receives.
            const int ti = static_cast<int>(t), ai = static_cast<int>(a);
            const std::string key = EnemyWaveKey(ti, ai);
            std::string text = remoteText ? remoteText(ti, ai) : std::string();
            if (text.empty()) text = BuiltInRemoteText(key);
            if (age->LoadDataEnemyWave(text)) continue;
            // If the text that failed was already the built-in one, a second parse would only log
            // the same error again, so the loop moves on.
            std::string builtIn = BuiltInRemoteText(key);
            if (builtIn == text) continue;
            Log::Warning("{}: the remote enemy waves do not parse; using the built-in ones", key);
            if (!age->LoadDataEnemyWave(builtIn))
                Log::Error("{}: the built-in enemy waves do not parse either", key);
        }
    }
}
