/*
 * Drives one run of the battle mode from start to result. StartBattle resets the run, places the
 * map and base, and starts phase 0. Spawned enemies get a death hook, so kills are counted, a full
 * count clears the phase, and clearing leads to the next spawn or to OnBattleFinish. Experience
 * takes a separate path: CheckLevelUp opens a choice popup, and closing it refreshes food
 * production and opens a waiting choice. Most steps check for BattleStatus::InProgress, so late
 * deaths or popups do not act on a finished run.
 */
#include "live/events/SurvivalEventController.h"

#include <algorithm>
#include <limits>

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/healthbar/BossHealthBar.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/screen/BattleRun.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "cards/skill/SkillCard.h"
#include "core/audio/AudioController.h"
#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventPhaseProgressBar.h"
#include "live/events/SurvivalEventResultPopup.h"
#include "progression/items/Item.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

std::string Number(int64_t value) {
    return Utilities::ConvertNumber(static_cast<double>(value));
}
}  // namespace

// Reads the phases from the EventDataController at each call. The static empty list gives callers
// a valid reference when no such controller exists.
const std::vector<SurvivalEventEnemyWaveOfPhase>& SurvivalEventController::Phases() const {
    static const std::vector<SurvivalEventEnemyWaveOfPhase> none;
    EventDataController* data = EventDataController::Instance();
    return data ? data->survivalEventEnemyWaves.phases : none;
}

// An enemy counts as a boss when its template has skills, the same test HookEnemy applies to the
// spawned unit. Unknown character ids are skipped, and an index past the last phase is simply not
// a boss phase.
bool SurvivalEventController::IsBossPhase(size_t index) const {
    const auto& phases = Phases();
    if (index >= phases.size()) return false;
    for (const EnemyWave& wave : phases[index].waves) {
        if (wave.characterId < 0 || static_cast<size_t>(wave.characterId) >= enemyTemplates.size())
            continue;
        const Enemy* enemy = enemyTemplates[static_cast<size_t>(wave.characterId)];
        if (enemy && !enemy->skills.empty()) return true;
    }
    return false;
}

// Options taken in the run are added last, so one that is in neither a group nor the starting list
// is still reached by Reset. An option in both a group and the starting list is returned once;
// null entries are dropped.
std::vector<SurvivalUpgradeOption*> SurvivalEventController::AllOptions() const {
    std::vector<SurvivalUpgradeOption*> all;
    auto add = [&all](SurvivalUpgradeOption* option) {
        if (option && std::find(all.begin(), all.end(), option) == all.end()) all.push_back(option);
    };
    for (const SurvivalUpgradeOptionsFollowType& group : upgradeOptionsFollowTypes)
        for (SurvivalUpgradeOption* option : group.options) add(option);
    for (SurvivalUpgradeOption* option : startingOptions) add(option);
    for (SurvivalUpgradeOption* option : currentOptions) add(option);
    return all;
}

// The three refusals come before BattleRun::Begin, so a refused start leaves the scene and the
// stored experience as they were.
bool SurvivalEventController::StartBattle() {
    BattleController* battle = BATTLE();
    if (Phases().empty()) {
        Log::Error("survival event: no phases of enemy waves; the run does not start");
        return false;
    }
    if (!mapTemplate || !baseAllyTemplate) {
        Log::Error("survival event: no map or base; the run does not start");
        return false;
    }
    if (battle->status != BattleStatus::None) {
        Log::Error("survival event: a battle has already been fought in this scene");
        return false;
    }
    BattleRun::Begin();
    Reset();
    if (AudioController* audio = AUDIO()) audio->PlayMusic(startBattleMusic);
    for (const Ref<GameObject>& covered : hiddenDuringRun) Show(covered, false);
    Show(survivalUI, true);
    battle->ShowBattleUI(battleUITransform.Get());
    // Must follow Reset, which sets the coins to 0; earlier it would show the previous count.
    if (Text* t = coinsCollectedText.Get()) t->SetText(Number(coinsCollected));
    if (!SpawnMapAndBaseUnit()) Log::Error("survival event: the battlefield could not be placed");
    if (SurvivalEventPhaseProgressBar* bar = phaseProgressBar.Get()) bar->Init();
    UpdateExpTexts();
    SpawnNextEnemyWaves();
    // Every phase empty: the run is already won.
    if (battle->status != BattleStatus::InProgress) return true;
    ShowBattleUI();
    battle->ScanPathGraph();
    // The run opens with a choice among the starting options.
    ShowChooseUpgradeOptionsPopup();
    return true;
}

// Also sets the stored experience to 0, which has to go together with currentLevel: RemainingExp
// subtracts the cost of the levels from that quantity.
void SurvivalEventController::Reset() {
    if (expResource) expResource->ResetQuantity(nullptr);
    currentPhase = 0;
    currentLevel = 0;
    coinsCollected = 0;
    currentEnemiesAmount = 0;
    currentEnemiesKilled = 0;
    pendingChoices_ = 0;
    // A new run starts from nothing picked: the options' levels, the stat bonuses and the skill
    // cards' run stars outlive a scene, so they are cleared here.
    for (SurvivalUpgradeOption* option : AllOptions()) option->Reset();
    // Cleared after the loop above, because AllOptions also reads currentOptions.
    currentOptions.clear();
    BattleRun::ClearField();
    allyBase_.Reset();
}

// Only the run stars are put back here. Option levels and stat bonuses keep their values until the
// Reset of the next run.
void SurvivalEventController::OnDestroyed() {
    // The run's stars belong to the run: the cards go back to their stored stars with the
    // scene, so the skills screen never shows a star the player did not earn.
    for (SurvivalUpgradeOption* option : AllOptions())
        if (auto* skill = dynamic_cast<SurvivalSkillUpgradeOption*>(option); skill && skill->skill)
            skill->skill->SetRunStarPicks(0);
}

// The map comes first because the base is spawned at its baseAllyPos. A spawned unit that is not a
// BaseAlly casts to null, which empties both references and returns false.
bool SurvivalEventController::SpawnMapAndBaseUnit() {
    BattleController* battle = BATTLE();
    if (!mapTemplate || !baseAllyTemplate) return false;
    GameObject* maps = battle->mapsTransform ? battle->mapsTransform->GetGameObject() : nullptr;
    Map* map = Instantiate(mapTemplate, maps);
    battle->map.Reset(map);
    if (!map || !map->baseAllyPos) return false;
    auto* base = dynamic_cast<BaseAlly*>(
        baseAllyTemplate->Spawn(map->baseAllyPos->Position(), battle->basesTransform.Get(), 0));
    battle->baseAlly.Reset(base);
    allyBase_.Reset(base);
    if (!base) return false;
    // The death callback holds a Ref and not a bare `this`, so a base that dies after the
    // controller is gone calls nothing.
    Ref<SurvivalEventController> self(this);
    base->onDie.Add([self] {
        if (SurvivalEventController* live = self.Get()) live->OnLoseBattle();
    });
    if (HealthBar* bar = base->healthBar.Get()) bar->GetGameObject()->SetActive(true);
    battle->alliesJoinBattle.clear();
    battle->enemiesJoinBattle = enemyTemplates;
    return true;
}

// Remembers the rate it starts with in foodRate_, the value RefreshFoodProduction compares against
// later.
void SurvivalEventController::ShowBattleUI() {
    BattleController* battle = BATTLE();
    foodProduction.Init(0, std::numeric_limits<float>::max());
    battle->ChangeFood(0);
    foodRate_ = foodProduction.GetCalculatedBaseValue();
    BattleRun::StartFood(foodRate_);
}

// Runs after each closed choice. It computes the rate in the same way as ShowBattleUI, so a pick
// that leaves food alone gives an equal value and the running production is not restarted.
void SurvivalEventController::RefreshFoodProduction() {
    BattleController* battle = BATTLE();
    if (battle->status != BattleStatus::InProgress) return;
    foodProduction.Init(0, std::numeric_limits<float>::max());
    const float rate = foodProduction.GetCalculatedBaseValue();
    // A food bonus picked mid-run raises the production at once.
    if (rate == foodRate_) return;
    foodRate_ = rate;
    battle->StartFoodProductionProcess(rate);
}

void SurvivalEventController::SpawnNextEnemyWaves() {
    currentEnemiesAmount = 0;
    currentEnemiesKilled = 0;
    const auto& phases = Phases();
    if (currentPhase < 0 || static_cast<size_t>(currentPhase) >= phases.size()) return;
    const std::vector<EnemyWave> waves = phases[static_cast<size_t>(currentPhase)].waves;
    // Only enemies that will spawn count: a wave of an unknown enemy spawns nothing.
    for (const EnemyWave& wave : waves) {
        // The total has to match the deaths that can really happen. With 5 of a known enemy and 3
        // of an unknown one it is 5; a total of 8 would never be reached and the phase would never
        // clear.
        const bool known = wave.characterId >= 0 &&
                           static_cast<size_t>(wave.characterId) < enemyTemplates.size() &&
                           enemyTemplates[static_cast<size_t>(wave.characterId)];
        if (known && wave.numberSpawn > 0) currentEnemiesAmount += wave.numberSpawn;
    }
    // OnPhaseCleared calls back into this method, so several empty phases in a row are skipped one
    // after another until a phase spawns something or the run is won.
    if (currentEnemiesAmount == 0) {
        Log::Warning("survival event: phase {} spawns no enemy; it is cleared at once",
                     currentPhase + 1);
        OnPhaseCleared();
        return;
    }
    Ref<SurvivalEventController> self(this);
    // The counters are set before spawning starts, as the hooked deaths are compared with them. An
    // enemy that missed HookEnemy would not be counted.
    BATTLE()->StartSpawnEnemy(enemyTemplates, waves, nullptr, [self](Enemy* enemy) {
        if (SurvivalEventController* live = self.Get()) live->HookEnemy(enemy);
    });
}

// Keeps the enemy's own bar before a boss is switched to the large one, and hands it to the death
// callback so OnEnemyDie can give it back.
void SurvivalEventController::HookEnemy(Enemy* enemy) {
    if (!enemy) return;
    Ref<HealthBar> ownBar = enemy->healthBar;
    const bool boss = !enemy->skills.empty();
    if (boss)
        if (BossHealthBar* bar = bossHealthBar.Get()) {
            bar->GetGameObject()->SetActive(true);
            bar->SetBossIcon(enemy->icon);
            bar->SetBarAboveValue(1);
            bar->SetBarBelowValue(1);
            if (HealthBar* own = ownBar.Get()) own->GetGameObject()->SetActive(false);
            enemy->healthBar.Reset(bar);
        }
    Ref<SurvivalEventController> self(this);
    Ref<Enemy> enemyRef(enemy);
    enemy->onDie.Add([self, enemyRef, ownBar] {
        SurvivalEventController* live = self.Get();
        if (live) live->OnEnemyDie(enemyRef.Get(), ownBar);
    });
}

// The bar is handed back before the status check, so a boss that falls after the end also lets go
// of the shared bar. A null enemy, whose object is already gone, still counts as a kill.
void SurvivalEventController::OnEnemyDie(Enemy* enemy, Ref<HealthBar> ownBar) {
    if (enemy && !enemy->skills.empty()) {
        if (BossHealthBar* bar = bossHealthBar.Get()) bar->GetGameObject()->SetActive(false);
        enemy->healthBar = ownBar;
    }
    // One result per run: a kill after the end counts for nothing.
    if (BATTLE()->status != BattleStatus::InProgress) return;
    ++currentEnemiesKilled;
    // Equality makes the phase clear once, on the last kill: with 5 enemies on the fifth.
    // SpawnNextEnemyWaves then sets both counters anew.
    if (currentEnemiesKilled == currentEnemiesAmount) OnPhaseCleared();
}

// With 5 phases, clearing index 4 gives 4 + 1 >= 5 and wins; currentPhase then stays at 4 and
// remains a valid index.
void SurvivalEventController::OnPhaseCleared() {
    SurvivalEventPhaseProgressBar* bar = phaseProgressBar.Get();
    if (bar) bar->UpdateNodes();
    if (static_cast<size_t>(currentPhase) + 1 >= Phases().size()) {
        OnBattleFinish(BattleStatus::Win);
        return;
    }
    ++currentPhase;
    // The strip shows the phase now running.
    if (bar) bar->UpdateNodes();
    SpawnNextEnemyWaves();
}

// Closed form of the sum of GetExpRequiredOfLevel over the levels below. For level 3 it is 150 + 3
// = 153, which is 50 + 51 + 52. Change both formulas together.
int64_t SurvivalEventController::ExpOfLevelsBelow(int64_t level) {
    if (level <= 0) return 0;
    return level * 50 + level * (level - 1) / 2;
}

// With 120 experience at level 2 the levels below took 101, so 19 remain and UpdateExpTexts shows
// 19/52.
int64_t SurvivalEventController::RemainingExp() const {
    const int64_t exp = expResource ? expResource->Quantity() : 0;
    return exp - ExpOfLevelsBelow(currentLevel);
}

// Experience beyond the level is kept. A gain of 160 at level 0 leads to level 1 with 110
// remaining; although level 1 needs 51, the next rise waits for another call.
void SurvivalEventController::CheckLevelUp(int64_t expAmount) {
    if (expResource) expResource->Add(expAmount, nullptr, nullptr, {}, "");
    if (RemainingExp() < GetExpRequiredOfLevel(currentLevel)) return;
    ++currentLevel;
    ShowChooseUpgradeOptionsPopup();
}

void SurvivalEventController::UpdateExpTexts() {
    if (Text* t = currentLevelText.Get()) t->SetText(std::to_string(currentLevel));
    if (Text* t = expAmountText.Get())
        t->SetText(Number(RemainingExp()) + "/" + Number(GetExpRequiredOfLevel(currentLevel)));
}

// A request made while a popup is open is counted in pendingChoices_ and not lost;
// OnChooseUpgradeOptionsClosed opens it later.
void SurvivalEventController::ShowChooseUpgradeOptionsPopup() {
    if (BATTLE()->status != BattleStatus::InProgress) return;
    if (choice_) {
        ++pendingChoices_;
        return;
    }
    // Nothing to offer would freeze the run behind a popup no card can close.
    if (ChooseSurvivalUpgradeOptionsPopup::Pool(*this).empty()) {
        Log::Warning("survival event: level {} has no option to offer; no choice opens",
                     currentLevel);
        return;
    }
    PopupController* popups = POPUP();
    if (!popups || !chooseUpgradeOptionsPopup) {
        Log::Error("survival event: no choice popup to show");
        return;
    }
    auto* popup = popups->ShowPopup(chooseUpgradeOptionsPopup);
    if (!popup) return;
    choice_.Reset(popup);
    popup->Init(this);
}

// Ignores a popup that is not the current choice. choice_ has to be emptied before the next one is
// shown, or that request would be counted as pending again.
void SurvivalEventController::OnChooseUpgradeOptionsClosed(
    const ChooseSurvivalUpgradeOptionsPopup* popup) {
    if (!popup || choice_.Get() != popup) return;
    choice_.Reset();
    RefreshFoodProduction();
    if (pendingChoices_ > 0) {
        --pendingChoices_;
        ShowChooseUpgradeOptionsPopup();
    }
}

// Statuses other than Win and Lose are refused before anything changes.
void SurvivalEventController::OnBattleFinish(BattleStatus status) {
    BattleController* battle = BATTLE();
    if (battle->status != BattleStatus::InProgress) return;
    if (status != BattleStatus::Win && status != BattleStatus::Lose) return;
    BattleRun::Finish(status);
    battle->ClearItemsDropTransform();
    AudioController* audio = AUDIO();
    if (BossHealthBar* bar = bossHealthBar.Get()) bar->GetGameObject()->SetActive(false);
    const bool won = status == BattleStatus::Win;
    if (won) {
        if (audio) audio->PlaySfx(winBattleMusic);
        ShowResultPopup(true);
    } else {
        if (audio) audio->PlaySfx(loseBattleMusic);
        // A lost run shows its result through the base's OnDestruction. If the base object is
        // already gone the popup opens at once, so the player still gets a result.
        Ref<SurvivalEventController> self(this);
        auto open = [self] {
            if (SurvivalEventController* live = self.Get()) live->ShowResultPopup(false);
        };
        if (BaseAlly* base = allyBase_.Get())
            base->OnDestruction(open);
        else
            open();
    }
    BattleRun::FinishUnits();
}

// The two templates have different types, so both are cast to Popup for the conditional; a missing
// one stays null and is logged.
void SurvivalEventController::ShowResultPopup(bool won) {
    PopupController* popups = POPUP();
    const Popup* popup =
        won ? static_cast<const Popup*>(winPopup) : static_cast<const Popup*>(losePopup);
    if (!popups || !popup) {
        Log::Error("survival event: no result popup to show");
        return;
    }
    popups->ShowPopup(popup);
}
