/*
 * Runs the dungeon screen in two views, the tile list with its countdown and the run itself.
 * StartDungeon checks the chosen chapter, swaps the views, places the map and the base and then
 * starts the waves. A hooked enemy's death comes back through OnEnemyDie and the base's death
 * through OnLoseBattle; both results meet in OnBattleFinish, which acts only while the shared
 * battle controller is InProgress. dungeonIndex, chapter and dungeonChapterInfor must be set
 * before the run starts, since the win, the log and the kill counter depend on them.
 */
#include "progression/dungeons/DungeonState.h"

#include <algorithm>

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/screen/BattleRun.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "online/analytics/TovraController.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonLosePopup.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/dungeons/DungeonWinPopup.h"
#include "progression/dungeons/PauseDungeonPopup.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Drops the fraction of a second and never goes below 0: at 23:59:30 it gives 30, with half a
// second left it gives 0. The device clock stands in when there is no TimeController.
int32_t SecondsToMidnight() {
    TimeController* clock = TimeController::Instance();
    const DateTime now = clock ? clock->GetDateTimeNow() : DateTime::Now();
    const DateTime today = clock ? clock->GetDateTimeToday() : DateTime::Today();
    return std::max(0, static_cast<int32_t>((today.AddDays(1) - now).TotalSeconds()));
}

// The dungeon id serves as the position in data->dungeons, so the two must stay in step. An id
// outside the list gives null.
Dungeon* DungeonAt(int index) {
    DataController* data = DataController::Instance();
    if (!data || index < 0 || static_cast<size_t>(index) >= data->dungeons.size()) return nullptr;
    return data->dungeons[index];
}
}  // namespace

void DungeonState::OnShow() {
    State::OnShow();
    Show(startUI, true);
    Show(playUI, false);
    // Set before the routine starts, because its loop reads this value first.
    secondsToMidnight = SecondsToMidnight();
    StartCounterTimeResetKey();
    Reset();
    InitDungeonUI();
    BATTLE()->ShowBattleUI(battleUITransform.Get());
}

void DungeonState::OnHide() {
    State::OnHide();
    ResetDungeonUI();
    StopCounterTimeResetKey();
}

void DungeonState::StartCounterTimeResetKey() {
    StopCounterTimeResetKey();
    counterRoutine_ = StartRoutine(CounterTimeResetKey());
}

// Clears the handle, so a second stop does nothing. StartCounterTimeResetKey relies on this to
// keep a single countdown when it is called twice.
void DungeonState::StopCounterTimeResetKey() {
    if (counterRoutine_) StopRoutine(counterRoutine_);
    counterRoutine_ = {};
}

Routine DungeonState::CounterTimeResetKey() {
    for (;;) {
        while (secondsToMidnight > 0) {
            if (Text* t = counterTimeText.Get()) {
                DataController* data = DATA();
                Utilities::SetLocalizedParameterValue(
                    t, "x", data ? data->FormatTimeSecond(secondsToMidnight) : "");
            }
            co_await WaitForSeconds(1);
            --secondsToMidnight;
        }
        // At zero the count starts over for the next midnight. The minimum of 1 matters: with 0
        // the inner loop would be skipped, and the outer one would spin without ever reaching a
        // co_await.
        secondsToMidnight = std::max(1, SecondsToMidnight());
    }
}

void DungeonState::Reset() {
    BattleRun::ClearField();
    allyBase_.Reset();
}

void DungeonState::InitDungeonUI() {
    for (const Ref<MainDungeonTypeUI>& group : mainDungeonTypeUis)
        if (MainDungeonTypeUI* g = group.Get()) g->Init(dungeonTypeUITemplate);
}

void DungeonState::ResetDungeonUI() {
    for (const Ref<MainDungeonTypeUI>& group : mainDungeonTypeUis)
        if (MainDungeonTypeUI* g = group.Get()) g->Reset();
}

bool DungeonState::StartDungeon() {
    BattleController* battle = BATTLE();
    DungeonChapterInfor* info = dungeonChapterInfor;
    if (!info) {
        Log::Error("dungeon {}: no chapter chosen", dungeonIndex);
        return false;
    }
    // A chapter that cannot end would hold the player in a run that never finishes.
    if (std::string reason = info->CannotStartReason(); !reason.empty()) {
        Log::Error("dungeon {} chapter {} cannot start: {}", dungeonIndex, chapter, reason);
        return false;
    }
    if (battle->status != BattleStatus::None) {
        Log::Error("dungeon {}: a run has already been fought on this screen", dungeonIndex);
        return false;
    }
    // Every "return false" lies above this line, so a refused start leaves the tile list on
    // screen.
    BattleRun::Begin();
    Show(startUI, false);
    Show(playUI, true);
    for (const Ref<TimedBoosteIconMini>& icon : timedBoosteIconMinis)
        if (TimedBoosteIconMini* i = icon.Get()) i->Init();
    if (!SpawnMapAndBaseUnit()) {
        // Checked above; only a broken template gets here. The run ends as lost.
        Log::Error("dungeon {} chapter {}: the battlefield could not be placed", dungeonIndex,
                   chapter);
    }
    // Both counters are set before the waves start, because OnEnemyDie compares them to decide the
    // win.
    enemyKilledAmount = 0;
    totalEnemies_ = info->TotalEnemies();
    // The counter (the text and the box it sits in) shows only where every kill counts.
    if (Text* t = enemyKilledAmountText.Get()) {
        GameObject* counter = t->GetGameObject();
        // Hides the box around the text along with it, unless the parent is playUI itself:
        // switching that off would hide the whole run view.
        if (GameObject* box = counter->Parent(); box && box != playUI.Get()) counter = box;
        counter->SetActive(info->winCondition == DungeonWinCondition::KillAllEnemy);
    }
    UpdateKilledText();
    // The callback holds a Ref and looks the screen up when it runs, so an enemy that spawns after
    // the screen is gone does not reach a dead pointer.
    Ref<DungeonState> self(this);
    battle->StartSpawnEnemy(info->enemies, info->dungeonEnemyWave.enemyWaves, nullptr,
                            [self](Enemy* enemy) {
                                if (DungeonState* live = self.Get()) live->HookEnemy(enemy);
                            });
    ShowBattleUI();
    battle->ScanPathGraph();
    return true;
}

// Puts the chapter's map under the battle's map parent and spawns the player's base at the
// position the map marks. Returns false if the chapter lacks a map or base unit, the map has no
// base position, or the spawned unit is not a BaseAlly.
bool DungeonState::SpawnMapAndBaseUnit() {
    BattleController* battle = BATTLE();
    DungeonChapterInfor* info = dungeonChapterInfor;
    if (!info || !info->map || !info->baseAllyUnit) return false;
    GameObject* maps = battle->mapsTransform ? battle->mapsTransform->GetGameObject() : nullptr;
    Map* map = Instantiate(info->map, maps);
    battle->map.Reset(map);
    if (!map || !map->baseAllyPos) return false;
    auto* ally = dynamic_cast<BaseAlly*>(
        info->baseAllyUnit->Spawn(map->baseAllyPos->Position(), battle->basesTransform.Get(), 0));
    battle->baseAlly.Reset(ally);
    allyBase_.Reset(ally);
    if (!ally) return false;
    Ref<DungeonState> self(this);
    // The fall of the base is what loses a run; this is the only place that ties the two together.
    ally->onDie.Add([self] {
        if (DungeonState* live = self.Get()) live->OnLoseBattle();
    });
    if (HealthBar* bar = ally->healthBar.Get()) bar->GetGameObject()->SetActive(true);
    // The battle controller gets the unit lists of this chapter.
    battle->alliesJoinBattle = info->allies;
    battle->enemiesJoinBattle = info->enemies;
    return true;
}

void DungeonState::ShowBattleUI() {
    BattleController* battle = BATTLE();
    DungeonChapterInfor* info = dungeonChapterInfor;
    if (!info) return;
    battle->CreateAllySpawnButton(info->allies);
    // Refreshes the food display of the new HUD.
    battle->ChangeFood(0);
    const float rate = info->foodProduction.GetCalculatedValue();
    BattleRun::StartFood(rate);
    battle->InitSkillCard();
}

void DungeonState::HookEnemy(Enemy* enemy) {
    if (!enemy) return;
    Ref<DungeonState> self(this);
    // Copied now, so the death callback needs nothing from the enemy object itself.
    const int32_t characterId = enemy->id;
    enemy->onDie.Add([self, characterId] {
        if (DungeonState* live = self.Get()) live->OnEnemyDie(characterId);
    });
}

void DungeonState::UpdateKilledText() {
    if (Text* t = enemyKilledAmountText.Get()) {
        Utilities::SetLocalizedParameterValue(t, "x", std::to_string(enemyKilledAmount));
        Utilities::SetLocalizedParameterValue(t, "y", std::to_string(totalEnemies_));
    }
}

void DungeonState::OnEnemyDie(int32_t characterId) {
    // A kill after the run ended (the boss killed twice, a kill after the base fell) counts
    // for nothing: the run has one result.
    if (BATTLE()->status != BattleStatus::InProgress || !dungeonChapterInfor) return;
    ++enemyKilledAmount;
    UpdateKilledText();
    // A boss chapter is won by the death of character id 0, however many others still stand.
    // Otherwise the count must reach the total: with 20 wave enemies, the 20th kill wins.
    const bool won = dungeonChapterInfor->winCondition == DungeonWinCondition::KillBoss
                         ? characterId == 0
                         : enemyKilledAmount == totalEnemies_;
    if (won) Win();
}

// Shows the rewards popup and saves the progress, then ends the run. It does not check the battle
// status itself, so callers must do so first, or a key could be spent twice.
void DungeonState::Win() {
    Dungeon* dungeon = DungeonAt(dungeonIndex);
    DungeonChapterInfor* info = dungeonChapterInfor;
    if (PopupController* popups = POPUP()) {
        // Other popups are cleared first, so that the win popup is not cleared with them.
        popups->DisableAllPopup();
        if (DungeonWinPopup* popup = popups->ShowPopup(popups->dungeonWinPopup))
            popup->Init(dungeonIndex, chapter);
    }
    if (info && !info->Completed()) info->SetCompleted(true);
    if (dungeon) {
        // The key is paid on winning, not on entering, so a lost or abandoned run costs none. With
        // no key left the win still counts.
        if (dungeon->key && dungeon->key->Quantity() > 0) dungeon->key->Spend(1);
        const int last = static_cast<int>(dungeon->chaptersInfor.size()) - 1;
        // Only a win on the highest unlocked chapter opens the next one, and the last chapter
        // opens nothing. With 10 chapters and Chapter() at 3, winning chapter 3 moves it to 4,
        // while winning chapter 1 again leaves it at 3.
        if (dungeon->Chapter() < last && dungeon->Chapter() == chapter)
            dungeon->SetChapter(dungeon->Chapter() + 1);
    }
    OnBattleFinish(BattleStatus::Win);
}

void DungeonState::OnWinBattle() {
    if (BATTLE()->status != BattleStatus::InProgress) return;
    Win();
}

void DungeonState::OnLoseBattle() {
    OnBattleFinish(BattleStatus::Lose);
}

// The status check lets the first result through and drops later ones, such as the base falling
// after a win. The win popup comes from Win, the lose popup from here.
void DungeonState::OnBattleFinish(BattleStatus status) {
    BattleController* battle = BATTLE();
    if (battle->status != BattleStatus::InProgress) return;
    if (status != BattleStatus::Win && status != BattleStatus::Lose) return;
    BattleRun::Finish(status);
    AudioController* audio = AUDIO();
    TovraController* tovra = TOVRA_CONTROLLER();
    if (status == BattleStatus::Lose) {
        if (audio) audio->PlaySfx(loseDungeonSfx);
        if (tovra) tovra->DungeonLevelLog(dungeonIndex, chapter, LevelTrackingStatus::lose);
        Ref<DungeonState> self(this);
        auto open = [self] {
            DungeonState* live = self.Get();
            PopupController* popups = PopupController::Instance();
            if (!live || !popups) return;
            popups->DisableAllPopup();
            popups->ShowPopup(popups->dungeonLosePopup);
        };
        // The lose popup is handed to the base's destruction as a callback; if the base is already
        // gone, it opens at once.
        if (BaseAlly* base = allyBase_.Get())
            base->OnDestruction(open);
        else
            open();
    } else {
        if (audio) audio->PlaySfx(winDungeonSfx);
        if (tovra) tovra->DungeonLevelLog(dungeonIndex, chapter, LevelTrackingStatus::win);
    }
    BattleRun::FinishUnits();
}

void DungeonState::OnOpenPausePopup() {
    // Before the start and after the result there is nothing to pause.
    if (BATTLE()->status != BattleStatus::InProgress) return;
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->pauseDungeonPopup);
}
