/*
 * Drives a running battle: it puts up the HUD, produces food over time, sends in enemy waves and
 * works out spawn positions and difficulty labels. Food and waves each run as a routine whose
 * handle is kept here; starting one first stops its predecessor, and deactivation stops both. The
 * food count lives on the HUD, so the HUD must be shown and the status set to InProgress before
 * food production starts, or its routine ends at once. Waves read the status only after their
 * cooldown, so they may be started earlier.
 */
#include "battle/BattleController.h"

#include "battle/BattlePool.h"
#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/controls/X2Button.h"
#include "battle/skills/SkillCardController.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/LocalizedTextInfor.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillsState.h"

// The food count and the list of spawn buttons belong to the HUD, so replacing it drops both. The
// reference is cleared before the template check; without a template the battle is left with no
// HUD, CurrentFood returns 0 and ChangeFood does nothing.
void BattleController::ShowBattleUI(Transform* parent) {
    if (BattleUI* old = battleUI.Get()) ::Destroy(old->GetGameObject());
    battleUI.Reset();
    if (!battleUITemplate) {
        Log::Error("the battle has no HUD template");
        return;
    }
    battleUI.Reset(Instantiate(battleUITemplate, parent ? parent->GetGameObject() : nullptr));
}

// Stopping first keeps two routines from adding food side by side. On an inactive controller the
// old routine is still stopped, but no new one starts.
void BattleController::StartFoodProductionProcess(float foodProduction) {
    StopFoodProductionProcess();
    if (!IsActiveAndEnabled()) return;
    foodRoutine = StartRoutine(FoodProduction(foodProduction));
}

void BattleController::StopFoodProductionProcess() {
    if (foodRoutine.IsRunning()) StopRoutine(foodRoutine);
    foodRoutine.Reset();
}

Routine BattleController::FoodProduction(float rate) {
    // A rate of 0 (or less) produces nothing; it does not divide by zero.
    if (!(rate > 0)) {
        Log::Warning("food production of {} per second produces nothing", rate);
        foodRoutine.Reset();
        co_return;
    }
    const float period = 1 / rate;
    // Status and HUD are tested once per unit of food, not per frame. If the battle ends partway
    // through a period, the wait runs out and ChangeFood then refuses the unit.
    while (status == BattleStatus::InProgress && battleUI) {
        // Each unit is timed from the current game time. With a period above 0 the inner loop
        // yields at least once, so a single frame adds at most one food.
        const double start = Time::GameTime();
        while (Time::GameTime() - start < period) {
            // The HUD is looked up again after every yield, since it may have been replaced or
            // destroyed between frames.
            if (BattleUI* ui = battleUI.Get())
                if (Slider* slider = ui->foodProcessSlider.Get())
                    slider->SetValue(static_cast<float>((Time::GameTime() - start) / period));
            co_await NextFrame();
        }
        ChangeFood(1);
    }
    foodRoutine.Reset();
}

// Spending is not checked against the balance: -5 with 3 in hand leaves -2, so callers must
// compare with CurrentFood first. The event goes out after the count has changed, so listeners
// read the new total.
void BattleController::ChangeFood(int64_t amount) {
    if (status != BattleStatus::InProgress) return;
    BattleUI* ui = battleUI.Get();
    if (!ui) return;
    ui->currentFood += amount;
    if (Text* t = ui->currentFoodText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(ui->currentFood)));
    EventBus::Emit("OnFoodChange");
}

int64_t BattleController::CurrentFood() const {
    BattleUI* ui = battleUI.Get();
    return ui ? ui->currentFood : 0;
}

void BattleController::StartSpawnEnemy(const std::vector<Enemy*>& enemyTemplates,
                                       const std::vector<EnemyWave>& enemyWaves,
                                       BeforeEnemySpawned onBeforeEnemySpawned,
                                       EnemySpawned onEnemySpawned) {
    StopSpawnEnemy();
    if (!IsActiveAndEnabled()) return;
    waveRoutine = StartRoutine(SpawnWaves(
        enemyTemplates, enemyWaves, std::move(onBeforeEnemySpawned), std::move(onEnemySpawned)));
}

void BattleController::StopSpawnEnemy() {
    if (waveRoutine.IsRunning()) StopRoutine(waveRoutine);
    waveRoutine.Reset();
}

// The parameters are taken by value because the routine outlives the call that started it. The
// Enemy pointers in the list still refer to the caller's templates, which must stay alive until
// the last wave has spawned.
Routine BattleController::SpawnWaves(std::vector<Enemy*> enemyTemplates,
                                     std::vector<EnemyWave> enemyWaves,
                                     BeforeEnemySpawned onBeforeEnemySpawned,
                                     EnemySpawned onEnemySpawned) {
    for (size_t i = 0; i < enemyWaves.size(); ++i) {
        const EnemyWave wave = enemyWaves[i];
        // characterId is an index into the templates, so with 3 of them 0 to 2 are valid. The
        // range is tested before the element is read, and a null entry counts as unknown too.
        const bool known = wave.characterId >= 0 &&
                           static_cast<size_t>(wave.characterId) < enemyTemplates.size() &&
                           enemyTemplates[wave.characterId];
        if (!known)
            Log::Error("enemy wave {} names enemy {} of {}; it spawns nothing", i, wave.characterId,
                       enemyTemplates.size());
        const Enemy* enemyTemplate = known ? enemyTemplates[wave.characterId] : nullptr;
        // The callback runs before the cooldown, as an advance notice of the wave. For an unknown
        // enemy it receives a null template and must cope with that.
        if (onBeforeEnemySpawned) onBeforeEnemySpawned(wave, enemyTemplate);
        // Cooldowns add up: waves of 2 and 3 seconds spawn at 2 and 5 seconds. An unknown enemy's
        // wave still waits, which keeps the later waves on time.
        co_await WaitForSeconds(wave.timeCoolDown);
        // The status is read after the wait because it may have changed meanwhile. The wave is
        // skipped but the loop goes on, so later waves are still announced and spawn if the battle
        // is in progress when they fall due.
        if (status != BattleStatus::InProgress || !enemyTemplate) continue;
        Transform* parent = charactersTransform.Get();
        // The whole wave spawns in one frame, with a position drawn separately for each enemy.
        for (int n = 0; n < wave.numberSpawn; ++n) {
            Unit* spawned = enemyTemplate->Spawn(EnemySpawnPosition(), parent, 0);
            if (auto* enemy = dynamic_cast<Enemy*>(spawned); enemy && onEnemySpawned)
                onEnemySpawned(enemy);
        }
    }
    waveRoutine.Reset();
}

// Tries the enemy base first, then the map's markers. With neither it logs an error and returns a
// default position, and the caller still spawns there.
Vector3 BattleController::EnemySpawnPosition() const {
    BaseEnemy* enemyBase = baseEnemy.Get();
    if (enemyBase && enemyBase->spawnCharacterTransformFrom) {
        Vector3 from = enemyBase->spawnCharacterTransformFrom->Position();
        BaseAlly* allyBase = baseAlly.Get();
        float upper = allyBase && allyBase->spawnCharacterTransformTo
                          ? allyBase->spawnCharacterTransformTo->Position().y
                          : from.y;
        // The two heights may come in either order, so they are sorted for the range: 3 and -1
        // give a y between -1 and 3.
        return {from.x, Random::Range(std::min(from.y, upper), std::max(from.y, upper)), from.z};
    }
    Map* m = map.Get();
    if (m && m->baseEnemyPos && m->lowerBoundPos && m->upperBoundPos) {
        Vector3 at = m->baseEnemyPos->Position();
        float lo = m->lowerBoundPos->Position().y, hi = m->upperBoundPos->Position().y;
        return {at.x, Random::Range(std::min(lo, hi), std::max(lo, hi)), at.z};
    }
    Log::Error("no enemy base and no map to place an enemy on");
    return {};
}

// Needs both of the ally base's markers; unlike the enemy side, there is no fallback to the map.
Vector3 BattleController::AllySpawnPosition() const {
    BaseAlly* allyBase = baseAlly.Get();
    if (allyBase && allyBase->spawnCharacterTransformFrom && allyBase->spawnCharacterTransformTo) {
        Vector3 from = allyBase->spawnCharacterTransformFrom->Position();
        float to = allyBase->spawnCharacterTransformTo->Position().y;
        return {from.x, Random::Range(std::min(from.y, to), std::max(from.y, to)), from.z};
    }
    Log::Error("no ally base to place an ally at");
    return {};
}

void BattleController::ScanPathGraph() {
    if (AstarPath* graph = pathGraph.Get()) graph->Scan();
}

// Counts the 1-based timeline down through the tiers until it drops below 1. With tiers covering
// 2, 3 and 1 timelines, stored timeline 2 starts as 3, becomes 1 after the first tier and -2 after
// the second, giving index 1.
int32_t BattleController::GetBattleDifficultyIndex() const {
    DataController* data = DataController::Instance();
    int n = (data ? data->CurrentTimeline() : 0) + 1;
    for (size_t k = 0; k < difficulties.size(); ++k) {
        n -= difficulties[k].timelineAmountRequire;
        if (n < 1) return static_cast<int32_t>(k);
    }
    // Timelines past the last tier stay in it. An empty list gives -1, which callers must check
    // before indexing.
    return static_cast<int32_t>(difficulties.size()) - 1;
}

// Both stored numbers count from 0 and are shown from 1: timeline 2, age 0 reads "3-1". Without a
// data controller the text is "1-1".
std::string BattleController::GetDifficultyText() const {
    DataController* data = DataController::Instance();
    int timeline = data ? data->CurrentTimeline() : 0;
    int age = data ? data->CurrentAge() : 0;
    return std::to_string(timeline + 1) + "-" + std::to_string(age + 1);
}

void BattleController::SetDifficultyLocalizeText(Text* text) const {
    int32_t tier = GetBattleDifficultyIndex();
    if (!text || tier < 0) return;
    LocalizedTextInfor info(difficulties[tier].nameLocalizedString);
    info.SetParameter("x", GetDifficultyText());
    Utilities::SetLocalizedText(text, info);
}

void BattleController::ClearItemsDropTransform() {
    if (Transform* t = itemsDropTransform.Get())
        for (GameObject* child : t->GetGameObject()->Children()) ::Destroy(child);
}

void BattleController::SetActiveX2Button(bool active) {
    if (BattleUI* ui = battleUI.Get())
        if (GameObject* button = ui->x2Button.Get()) button->SetActive(active);
}

// Buttons are appended to the HUD's list and earlier ones are kept, so a second call on the same
// HUD adds a second set.
void BattleController::CreateAllySpawnButton(const std::vector<Ally*>& allyTemplates) {
    BattleUI* ui = battleUI.Get();
    if (!ui) return;
    if (!ui->spawnAllyButtonTemplate) {
        Log::Error("the battle HUD has no spawn button template");
        return;
    }
    // Without a button row the buttons go directly under the HUD object.
    GameObject* row = ui->groupSpawnAllyButtonUI ? ui->groupSpawnAllyButtonUI->GetGameObject()
                                                 : ui->GetGameObject();
    for (Ally* ally : allyTemplates) {
        SpawnAllyButton* button = Instantiate(ui->spawnAllyButtonTemplate, row);
        if (!button) continue;
        button->Init(ally);
        ui->listSpawnAllyButton.emplace_back(button);
    }
}

// Needs the skills state, the card controller and the HUD to exist already; if one is absent it
// returns without a log entry and no buttons appear.
void BattleController::InitSkillCard() {
    GameStateController* states = GameStateController::Instance();
    SkillsState* skills = states ? states->skillsState.Get() : nullptr;
    SkillCardController* controller = SkillCardController::Instance();
    BattleUI* ui = battleUI.Get();
    if (!skills || !controller || !ui) return;
    for (auto& ref : skills->skillCardSlots) {
        SkillCardSlot* slot = ref.Get();
        if (!slot) continue;
        // A slot whose id names no card gets no button.
        if (SkillCard* card = controller->FindCard(slot->SkillCardIsEquipped()))
            controller->SpawnUseSkillCardButton(card, ui->useSkillCardButtonTransform.Get());
    }
}

void BattleController::OnX2SpeedTutorial() {
    BattleUI* ui = battleUI.Get();
    if (!ui || !ui->x2Button) return;
    if (X2Button* button = ui->x2Button->GetComponent<X2Button>())
        button->OnFreeToChangeSpeedScale();
}

// Reactivation does not resume either routine. Both must be started again, and the waves then
// begin from the first one.
void BattleController::OnDeactivated() {
    StopFoodProductionProcess();
    StopSpawnEnemy();
}
