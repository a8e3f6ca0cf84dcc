// The campaign: timelines of ages; an age is one army level and one battle.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "core/data/ItemStack.h"

class BattleChest;
class Map;
class BaseAlly;
class BaseEnemy;
class Ally;
class Enemy;
class FirebaseServiceController;

class Age {
public:
    int timelineId = 0;
    // The age's position in its timeline's list.
    int id = 0;
    ItemStack costToEvolve;
    std::vector<ItemStack> rewards;
    std::vector<BattleChest*> battleChests;
    std::string ageNameLocalizedString;
    std::string ageInformationLocalizedString;
    std::string icon;
    // Templates (owned by the battle template registry) of this age's battle and army.
    const Map* map = nullptr;
    const BaseAlly* baseAllyUnit = nullptr;
    const BaseEnemy* baseEnemyUnit = nullptr;
    // The player's army while this is the player's age; each ally's id is its kind.
    std::vector<Ally*> allies;
    // The enemy kinds of this age's battle; a wave's characterId indexes this list.
    std::vector<Enemy*> enemies;
    // The waves of this age's battle; null when the age has no record.
    std::shared_ptr<EnemyWaveOfAge> enemyWave;

    // Replaces the wave record from its JSON text. Empty text leaves no record. Text that does
    // not parse keeps the present record and returns false. Once `enemies` is bound, waves
    // naming an enemy outside it are skipped with a logged error; before, every wave is kept
    // for CheckEnemyWaves to check when the templates arrive.
    bool LoadDataEnemyWave(const std::string& data);
    // Drops (with a logged error) the waves whose characterId is outside `enemies`; called once
    // the age's templates are bound.
    void CheckEnemyWaves();
};

class Timeline {
public:
    int id = 0;
    int costToEvolve = 0;
    std::string timelineName;
    std::vector<Age*> ages;

    // "Timeline_" + id + "_UnLocked": 1 is unlocked; absent reads unlocked for id 0 only.
    bool Unlocked() const;
    void SetUnlocked(bool value);
};

// Loads every age's waves from remote configuration in list order; where the remote text does
// not parse, the built-in text asset of the same key is used instead. Without a cloud service
// controller only the built-in assets are read.
void LoadCampaignEnemyWaves(const std::vector<Timeline*>& timelines,
                            const FirebaseServiceController* firebase);
// The same with the remote text of each (timeline position, age position) given by `remoteText`;
// an empty remote text stands for "no remote value", so the built-in asset is read instead.
void LoadCampaignEnemyWaves(const std::vector<Timeline*>& timelines,
                            const std::function<std::string(int, int)>& remoteText);
// The built-in text asset of a remote key ("" when there is none).
std::string BuiltInRemoteText(const std::string& key);
