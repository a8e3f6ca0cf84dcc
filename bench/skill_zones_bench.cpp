// A battle frame with 200 fighters standing in and around 10 live skill zones (poison clouds:
// trigger contacts, slows, poison timers ticking), beside a bare loop over plain arrays doing the
// same overlap tests and ticks; the last benchmark reports their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleController.h"
#include "battle/campaign/LaneGraphs.h"
#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "cards/skill/PoisonZone.h"
#include "cards/skill/SkillCardContent.h"
#include "cards/skill/SkillCardPoison.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"

namespace {
// Times frames with live poison zones twice, once through the whole engine and once over plain
// arrays. ZoneBattle sets up, steps and tears down a battle on the engine's static services, so
// only one may live at a time; Bare keeps its own state. Both take their positions from Spot and
// ZoneSpot, so the geometry agrees. EngineFrameSeconds and BareFrameSeconds drive them, either
// under the benchmark library's loop or for a fixed number of frames, and the ratio benchmark
// relies on the fixed form to compare equal spans.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFighters = 200;
constexpr int kZones = 10;

// The extra pair of braces around animations, weapons and points makes each a JSON array holding
// one object. With one pair fewer, the library would read the name and value pairs as a single
// object.
nlohmann::json Fighter(const char* name) {
    // Sturdy enough that nobody dies during a measurement.
    return {{"name", name},
            {"health", 1e9},
            {"size", 0.1},
            {"moveSpeed", 0.5},
            {"animations", {{{"name", "attack"}, {"duration", 0.8}, {"pose", "lunge"}}}},
            {"weapons",
             {{{"damage", 1}, {"attackRange", 0.2}, {"points", {{{"kind", "BasicMelee"}}}}}}}};
}

// Lays the fighters out in 20 columns and 10 rows, x from -2.8 to 2.8 and y from -0.7 to 0.7.
// Fighter 45 is in column 5, row 2, at about (-1.33, -0.39). The divisors 19 and 9 are the last
// column and row, so they must change together with kFighters or the grid shape.
Vector3 Spot(int i) {
    return {-2.8f + 5.6f * static_cast<float>(i % 20) / 19.0f,
            -0.7f + 1.4f * static_cast<float>(i / 20) / 9.0f, 0};
}
// Spreads the zones evenly from x = -2.5 to 2.5, alternating below and above the middle: zone 0 is
// at (-2.5, -0.3), zone 3 at about (-0.83, 0.3). It needs at least two zones, as it divides by
// kZones - 1.
Vector3 ZoneSpot(int k) {
    return {-2.5f + 5.0f * static_cast<float>(k) / (kZones - 1), k % 2 ? 0.3f : -0.3f, 0};
}

// 200 enemy fighters (idle: no battle runs, so only the zones work) and 10 poison clouds,
// recast as each one ends, so ten are always alive.
struct ZoneBattle {
    // Owned here so that the templates outlast the constructor; the Ally given to alliesJoinBattle
    // is a component of allyTemplate.
    std::unique_ptr<GameObject> enemyTemplate, allyTemplate;
    BattleController* battle = nullptr;
    SkillCardPoison* poison = nullptr;
    double nextCast = 0;

    ZoneBattle() {
        // Drops whatever an earlier benchmark left in the static services, then seeds the random
        // numbers, so each battle starts from the same state.
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(1);
        KeyValueStore::OpenInMemory();
        GameContentLoader::Load();
        // Null if the card is not found or is of another type; Step then runs its frames without
        // casting.
        poison = dynamic_cast<SkillCardPoison*>(SkillCardContent::Find("Poison"));
        allyTemplate = BattleTemplates::MakeFighter(Fighter("ally"), true);
        enemyTemplate = BattleTemplates::MakeFighter(Fighter("enemy"), false);
        GameObject* root = GameObject::Create("Battle");
        battle = root->AddComponent<BattleController>();
        battle->charactersTransform = GameObject::Create("Characters", root)->GetTransform();
        battle->vfxsTransform = GameObject::Create("Vfxs", root)->GetTransform();
        battle->alliesJoinBattle = {allyTemplate->GetComponent<Ally>()};
        auto* astar = GameObject::Create("Path")->AddComponent<AstarPath>();
        SetUpLaneGraphs(*astar);
        astar->Scan();
        battle->pathGraph = astar;
        for (int i = 0; i < kFighters; ++i)
            enemyTemplate->GetComponent<Enemy>()->Spawn(Spot(i), battle->charactersTransform.Get(),
                                                        0);
    }
    void Step() {
        // nextCast starts at 0, so the first step already casts all ten clouds.
        if (Time::GameTime() >= nextCast && poison) {
            for (int k = 0; k < kZones; ++k)
                poison->UseSkillCard(battle->allies, battle->enemies, {}, ZoneSpot(k));
            // The extra 0.05 s, three frames at 60 per second, lets the old clouds' lifetime run
            // out before the next ten are cast.
            nextCast = Time::GameTime() + PoisonZone::kLifetime + 0.05;
        }
        Engine::Step(kFrame);
    }
    ~ZoneBattle() {
        Engine::Reset();
        EventBus::Clear();
        GameContentLoader::Clear();
        KeyValueStore::Close();
    }
};

// With a state, the library decides how many frames to run; without one, exactly `frames` are run.
// The battle is built before the clock starts and destroyed after the result is computed, so
// neither is timed.
double EngineFrameSeconds(benchmark::State* state, int frames) {
    ZoneBattle b;
    // The first of these steps casts the clouds, which keeps that cast and the first contacts out
    // of the measurement.
    for (int i = 0; i < 5; ++i) b.Step();
    auto start = std::chrono::steady_clock::now();
    if (state)
        for (auto _ : *state) b.Step();
    else
        for (int i = 0; i < frames; ++i) b.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same work over plain arrays: every zone tests every fighter's bottom circle against its
// own each frame, keeps its contacts, and the poison timers tick once a second.
struct Bare {
    // Index i is the same fighter in all of these arrays. poisonLeft counts the ticks still to
    // come and tickIn the seconds until the next one.
    std::vector<float> x, y, r, health, poisonLeft, tickIn, speed;
    std::vector<float> zx, zy, zr;
    // inside[k][i] remembers whether fighter i touched zone k in the previous frame, so that
    // entering can be told from staying.
    std::vector<std::vector<char>> inside;
    double nextCast = 0, time = 0;

    Bare() {
        for (int i = 0; i < kFighters; ++i) {
            Vector3 p = Spot(i);
            x.push_back(p.x);
            y.push_back(p.y);
            r.push_back(0.05f);
            health.push_back(1e9f);
            poisonLeft.push_back(0);
            tickIn.push_back(0);
            speed.push_back(0.5f);
        }
        inside.assign(kZones, std::vector<char>(kFighters, 0));
        for (int k = 0; k < kZones; ++k) {
            Vector3 p = ZoneSpot(k);
            zx.push_back(p.x);
            zy.push_back(p.y);
            zr.push_back(0.45f);
        }
    }
    void Step(float dt) {
        if (time >= nextCast) {
            // A new round of clouds: forgetting the contacts makes every fighter standing in a
            // zone count as entering again.
            for (auto& z : inside) std::fill(z.begin(), z.end(), 0);
            nextCast = time + PoisonZone::kLifetime + 0.05;
        }
        for (int k = 0; k < kZones; ++k)
            for (int i = 0; i < kFighters; ++i) {
                // Comparing squares avoids a square root. The reach is 0.05 + 0.45 = 0.5, so a
                // fighter 0.3 across and 0.4 up from a zone's centre is right at its edge.
                const float dx = x[i] - zx[k], dy = y[i] - zy[k], reach = r[i] + zr[k];
                const bool now = dx * dx + dy * dy <= reach * reach;
                // Only the frame of entry slows and poisons. Neighbouring zones are about 0.82
                // apart and reach 0.5 each, so a fighter can enter two: its speed goes 0.5, 0.4,
                // 0.32, while the poison restarts at 5 instead of adding up.
                if (now && !inside[k][i]) {
                    speed[i] *= 0.8f;
                    poisonLeft[i] = 5;
                    tickIn[i] = 0;
                }
                inside[k][i] = now;
            }
        for (int i = 0; i < kFighters; ++i) {
            if (poisonLeft[i] <= 0) continue;
            tickIn[i] -= dt;
            // tickIn is 0 on entry, so the first tick falls in the same step and the other four
            // follow a second apart.
            if (tickIn[i] <= 0) {
                health[i] -= 3;
                // Adding a second, rather than setting it to 1, carries the overshoot over, so the
                // ticks do not drift with the frame length.
                tickIn[i] += 1;
                poisonLeft[i] -= 1;
            }
        }
        time += dt;
    }
};

double BareFrameSeconds(benchmark::State* state, int frames) {
    Bare b;
    auto start = std::chrono::steady_clock::now();
    if (state)
        for (auto _ : *state) {
            b.Step(static_cast<float>(kFrame));
            // Makes the array's address count as used, so the compiler cannot drop the loop's work
            // as having no effect.
            benchmark::DoNotOptimize(b.health.data());
        }
    else
        for (int i = 0; i < frames; ++i) {
            b.Step(static_cast<float>(kFrame));
            benchmark::DoNotOptimize(b.health.data());
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SkillZonesFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    // The frame count is ignored when a state is passed, and the library takes its own timing, so
    // the returned seconds are not needed.
    EngineFrameSeconds(&state, 0);
}
BENCHMARK(BM_SkillZonesFrame)->Unit(benchmark::kMicrosecond);

void BM_BareSkillZonesFrame(benchmark::State& state) {
    BareFrameSeconds(&state, 0);
}
BENCHMARK(BM_BareSkillZonesFrame)->Unit(benchmark::kMicrosecond);

// Both for the same 600 frames (10 s of battle, two rounds of clouds): engine time over bare.
void BM_SkillZonesRatio(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    double ratio = 0;
    for (auto _ : state) {
        const double engine = EngineFrameSeconds(nullptr, 600);
        const double bare = BareFrameSeconds(nullptr, 600);
        // Guards the division in case the bare loop is too short for the clock to register.
        ratio = bare > 0 ? engine / bare : 0;
    }
    state.counters["engine_over_bare"] = ratio;
    std::printf("skill zones: the engine's frame takes %.1f times the bare loop's\n", ratio);
}
// One iteration already covers 600 frames of each side. Fixing the count also stops the library
// from calling the function again with more iterations, which would print the line each time.
BENCHMARK(BM_SkillZonesRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
