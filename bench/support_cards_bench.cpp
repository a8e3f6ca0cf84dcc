// A battle frame of 200 fighters in a running fight under Sutando, Poison Mushroom and Dodge
// Master, beside the same frame without support cards; the last benchmark reports their ratio
// (what the cards' hooks, stacks, poison timers and spirits add to a frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "battle/BattleController.h"
#include "battle/campaign/LaneGraphs.h"
#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "cards/support/SupportCardContent.h"
#include "cards/support/SupportCardController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"

namespace {
// Times frames of the same fight with and without three support cards picked. CardBattle builds
// the battle on the engine's static services, starts it and clears those services on destruction,
// so battles must follow one another and never overlap. FrameSeconds builds one, lets it settle
// and times its steps, either under the library's loop or for a fixed number of frames. Its
// withCards flag is the single difference between the two sides.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPerSide = 100;

// The attack event sits at 0.4 s, half way through the 0.8 s animation. As with weapons and
// points, the additional braces around the list make it a JSON array of one object rather than an
// object.
nlohmann::json Fighter(const char* name) {
    // Sturdy enough that nobody dies during a measurement.
    return {{"name", name},
            {"health", 1e9},
            {"size", 0.1},
            {"moveSpeed", 0.5},
            {"dodgeRate", 20},
            {"animations",
             {{{"name", "attack"},
               {"duration", 0.8},
               {"pose", "lunge"},
               {"events", {{{"name", "OnAttack0"}, {"time", 0.4}}}}}}},
            {"weapons",
             {{{"damage", 1}, {"attackRange", 0.3}, {"points", {{{"kind", "BasicMelee"}}}}}}}};
}

// Ten ranks of ten per side, mirrored about x = 0: the front ranks stand at -0.4 and 0.4, and each
// rank behind is 0.05 further out. Ally 23 is in rank 3, row 2, at about (-0.55, -0.39). The front
// ranks start 0.8 apart, beyond the attackRange of 0.3.
Vector3 Spot(int i, bool ally) {
    return {(ally ? -0.4f : 0.4f) - (ally ? 1 : -1) * 0.05f * static_cast<float>(i % 10),
            -0.7f + 1.4f * static_cast<float>(i / 10) / 9.0f, 0};
}

struct CardBattle {
    std::unique_ptr<GameObject> allyTemplate, enemyTemplate;
    // The card controller is given a pointer to this member, so it must outlive the controller's
    // use of it. Members are destroyed after the destructor's body, hence after Engine::Reset.
    FreeUnlockCondition unlocked;

    explicit CardBattle(bool withCards) {
        Engine::Reset();
        EventBus::Clear();
        // The same seed for both variants, so each fight starts from the same random sequence.
        Random::Seed(1);
        KeyValueStore::OpenInMemory();
        GameContentLoader::Load();
        allyTemplate = BattleTemplates::MakeFighter(Fighter("ally"), true);
        enemyTemplate = BattleTemplates::MakeFighter(Fighter("enemy"), false);
        GameObject* root = GameObject::Create("Battle");
        auto* battle = root->AddComponent<BattleController>();
        battle->charactersTransform = GameObject::Create("Characters", root)->GetTransform();
        battle->vfxsTransform = GameObject::Create("Vfxs", root)->GetTransform();
        battle->alliesJoinBattle = {allyTemplate->GetComponent<Ally>()};
        battle->enemiesJoinBattle = {enemyTemplate->GetComponent<Enemy>()};
        auto* astar = GameObject::Create("Path")->AddComponent<AstarPath>();
        SetUpLaneGraphs(*astar);
        astar->Scan();
        battle->pathGraph = astar;
        // Set directly, so the fight is under way from the first step.
        battle->status = BattleStatus::InProgress;
        auto* cards = GameObject::Create("SupportCards")->AddComponent<SupportCardController>();
        cards->unlockCondition = &unlocked;
        // The controller is created and filled in both variants, which leaves the picked cards as
        // the only difference.
        SupportCardContent::Fill(cards);
        // Picked before any fighter is spawned, so all 200 join a battle where the cards have
        // already been chosen.
        if (withCards)
            for (const char* name : {"Sutando", "PoisonMushroom", "DodgeMaster"})
                cards->OnSupportCardPicked(SupportCardContent::Find(name));
        for (int i = 0; i < kPerSide; ++i) {
            allyTemplate->GetComponent<Ally>()->Spawn(Spot(i, true),
                                                      battle->charactersTransform.Get(), 0);
            enemyTemplate->GetComponent<Enemy>()->Spawn(Spot(i, false),
                                                        battle->charactersTransform.Get(), 0);
        }
    }
    void Step() { Engine::Step(kFrame); }
    ~CardBattle() {
        Engine::Reset();
        EventBus::Clear();
        GameContentLoader::Clear();
        KeyValueStore::Close();
    }
};

// `frames` counts only when state is null; otherwise the library chooses the number of steps.
// Building and destroying the battle stay outside the measured span.
double FrameSeconds(benchmark::State* state, bool withCards, int frames) {
    CardBattle b(withCards);
    // Half a second of battle passes untimed, so the measurement does not begin with fighters that
    // have only just been spawned.
    for (int i = 0; i < 30; ++i) b.Step();
    auto start = std::chrono::steady_clock::now();
    if (state)
        for (auto _ : *state) b.Step();
    else
        for (int i = 0; i < frames; ++i) b.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SupportCardsFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    FrameSeconds(&state, true, 0);
}
BENCHMARK(BM_SupportCardsFrame)->Unit(benchmark::kMicrosecond);

void BM_NoCardsFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    // The same path as the benchmark above with the flag turned off, so the two table rows can be
    // compared directly.
    FrameSeconds(&state, false, 0);
}
BENCHMARK(BM_NoCardsFrame)->Unit(benchmark::kMicrosecond);

// Both for the same 300 frames (5 s of battle): with the cards over without.
void BM_SupportCardsRatio(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    double ratio = 0;
    for (auto _ : state) {
        // Each call builds and destroys its own battle, so the one with cards is gone before the
        // other begins and leaves nothing behind in the static services.
        const double with = FrameSeconds(nullptr, true, 300);
        const double without = FrameSeconds(nullptr, false, 300);
        ratio = with / without;
    }
    state.counters["with_over_without"] = ratio;
    std::printf("support cards: a frame of 200 fighters costs %.2f times the frame without cards\n",
                ratio);
}
// A single iteration, since it already spans 300 timed frames per side; letting the library pick
// the count could repeat both battles and the printed line.
BENCHMARK(BM_SupportCardsRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
