// The running battle: status, food, enemy waves, the two bases and the living units of each
// side, the scene parents battle objects go under, and the difficulty labels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "battle/units/UnitList.h"
#include "core/base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AstarPath;
class BattleUI;
class Map;
class Unit;
class Ally;
class Enemy;
class BaseAlly;
class BaseEnemy;
class Text;

// Where the battle of the scene stands: None until one starts, InProgress while it runs.
enum class BattleStatus : int32_t { None = 0, InProgress = 1, Win = 2, Lose = 3 };

class BattleDifficulty {
public:
    // How many consecutive timelines the tier covers.
    int32_t timelineAmountRequire = 1;
    // Takes the parameter "x".
    std::string nameLocalizedString;
};

class BattleDifficultySprite {
public:
    std::string nameLocalizedString;
    std::string badgeSprite;
    std::string titleSprite;
};

class BattleController : public Singleton<BattleController> {
public:
    BattleController() = default;
    // One per scene, never copied from a template.
    BattleController(const BattleController&) = delete;

    Ref<AstarPath> pathGraph;
    Ref<Transform> mapsTransform;
    Ref<Transform> basesTransform;
    Ref<Transform> charactersTransform;
    Ref<Transform> projectilesTransform;
    Ref<Transform> itemsDropTransform;
    Ref<Transform> vfxsTransform;
    // The HUD template (outside the scene).
    const BattleUI* battleUITemplate = nullptr;
    std::vector<BattleDifficulty> difficulties;
    std::vector<BattleDifficultySprite> difficultiesSprite;
    RoutineHandle foodRoutine;
    RoutineHandle waveRoutine;
    BattleStatus status = BattleStatus::None;
    Ref<BattleUI> battleUI;
    Ref<Map> map;
    Ref<BaseAlly> baseAlly;
    Ref<BaseEnemy> baseEnemy;
    // Living units of each side, bases included; units join when they initialise and leave
    // when they die.
    UnitList allies;
    UnitList enemies;
    std::vector<Ally*> alliesJoinBattle;
    std::vector<Enemy*> enemiesJoinBattle;

    using BeforeEnemySpawned = std::function<void(const EnemyWave&, const Enemy*)>;
    using EnemySpawned = std::function<void(Enemy*)>;

    // Replaces the HUD with a new copy of the template under `parent`.
    void ShowBattleUI(Transform* parent);
    // Food per second of game time; restarts the food routine.
    void StartFoodProductionProcess(float foodProduction);
    void StopFoodProductionProcess();
    // Only while in progress: adds `amount` (negative spends), shows it, emits "OnFoodChange".
    void ChangeFood(int64_t amount);
    // The HUD's food (0 without a HUD).
    int64_t CurrentFood() const;
    // Restarts the wave routine over copies of these lists.
    void StartSpawnEnemy(const std::vector<Enemy*>& enemyTemplates,
                         const std::vector<EnemyWave>& enemyWaves,
                         BeforeEnemySpawned onBeforeEnemySpawned, EnemySpawned onEnemySpawned);
    void StopSpawnEnemy();
    void ScanPathGraph();
    // Where the next enemy of a wave enters: on the enemy base's spawn band, or on the map's
    // lane without one.
    Vector3 EnemySpawnPosition() const;
    // Where an ally enters: on the ally base's spawn band.
    Vector3 AllySpawnPosition() const;
    int32_t GetBattleDifficultyIndex() const;
    std::string GetDifficultyText() const;
    void SetDifficultyLocalizeText(Text* text) const;
    void ClearItemsDropTransform();
    void SetActiveX2Button(bool active);
    // One spawn button per ally template, in list order, under the HUD's button row.
    void CreateAllySpawnButton(const std::vector<Ally*>& allyTemplates);
    // One skill button per skill slot whose equipped card is known, in slot order.
    void InitSkillCard();
    // The speed tutorial's step: the speed button's free first use.
    void OnX2SpeedTutorial();

protected:
    void OnDeactivated() override;

private:
    Routine FoodProduction(float rate);
    Routine SpawnWaves(std::vector<Enemy*> enemyTemplates, std::vector<EnemyWave> enemyWaves,
                       BeforeEnemySpawned onBeforeEnemySpawned, EnemySpawned onEnemySpawned);
};
