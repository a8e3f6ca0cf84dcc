#include "core/game/GameController.h"

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Item.h"

void GameController::OnCreated() {
    Singleton<GameController>::OnCreated();
    GrantEarlierTimelinesChestRewards();
}

void GameController::OnStarted() {
    if (AudioController* audio = AUDIO()) audio->PlayMusic(homeMusic);
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

// Saves from before the chests were granted per timeline get the chests of every timeline
// they have already left, once.
void GameController::GrantEarlierTimelinesChestRewards() {
    DataController* data = DATA();
    if (!data || data->TempBattleChestRewardsCollected() || data->CurrentTimeline() < 1) return;
    if (data->timelines.empty()) return;
    const int count = static_cast<int>(data->timelines.size());
    const int passed = data->CurrentTimeline();
    // The rewards and the flag land together, so a start stopped midway grants nothing and the
    // next start grants the whole once.
    KeyValueStore::InOneTransaction([&] {
        for (int i = 0; i < passed; ++i) {
            Timeline* timeline = data->timelines[i % count];
            for (Age* age : timeline->ages)
                for (BattleChest* chest : age->battleChests)
                    for (const ItemStack& reward : chest->rewards)
                        if (reward.item)
                            reward.item->Add(reward.CalculatedAmount(), nullptr, nullptr, {}, "");
        }
        data->SetTempBattleChestRewardsCollected(true);
    });
}

void GameController::ResetGame() {
    SceneManager::LoadSceneAsync("Game");
}

void GameController::WaitForSeconds(float seconds, std::function<void()> action) {
    StartRoutine(WaitThenRun(seconds, std::move(action)));
}

Routine GameController::WaitThenRun(float seconds, std::function<void()> action) {
    co_await ::WaitForSeconds(seconds);
    if (action) action();
}
