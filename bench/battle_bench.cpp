// A battle frame with 100 to 3,000 fighters, a frame of 200 ranged fighters with their
// projectiles in flight, and a whole headless battle played to its end, each beside a bare loop
// over plain arrays doing the same work (the sorted nearest-target search and movement towards
// the target, and the projectiles' arcs). `ns_per_fighter` shows how the frame's cost grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/content/BattleTemplates.h"
#include "battle/projectiles/Projectile.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "battle/session/BattleSession.h"
#include "battle/session/BattleTestScene.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "core/content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "game/content/GameContentLoader.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The processor time of this thread, in milliseconds: on a shared machine the wall clock also
// counts the time other programs had the core.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Fighters decided and moved per millisecond of the thread's processor time.
void ReportFightersPerMs(benchmark::State& state, int count, double startMs) {
    double ms = ThreadMs() - startMs;
    const double fighterFrames =
        static_cast<double>(count) * static_cast<double>(state.iterations());
    state.counters["fighters_per_ms"] = ms > 0 ? fighterFrames / ms : 0;
    state.counters["ns_per_fighter"] = fighterFrames > 0 ? ms * 1e6 / fighterFrames : 0;
}

nlohmann::json Fighter(const char* name) {
    // Sturdy enough that nobody dies during a measurement, so the count stays put.
    return {{"name", name},
            {"health", 1e9},
            {"size", 0.1},
            {"moveSpeed", 0.5},
            {"animations",
             {{{"name", "attack"},
               {"duration", 0.8},
               {"pose", "lunge"},
               {"events", {{{"name", "OnAttack0"}, {"time", 0.45}}}}}}},
            {"weapons",
             {{{"damage", 1},
               {"attackRange", 0.2},
               {"attackAnimationName", "attack"},
               {"points", {{{"kind", "BasicMelee"}}}}}}}};
}

// Two armies facing each other on a lane, spread over its height.
struct Armies {
    std::unique_ptr<GameObject> allyTemplate, enemyTemplate;
    BattleController* battle = nullptr;

    explicit Armies(int count) {
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(1);
        allyTemplate = BattleTemplates::MakeFighter(Fighter("ally"), true);
        enemyTemplate = BattleTemplates::MakeFighter(Fighter("enemy"), false);
        GameObject* root = GameObject::Create("Battle");
        battle = root->AddComponent<BattleController>();
        battle->charactersTransform = GameObject::Create("Characters", root)->GetTransform();
        battle->vfxsTransform = GameObject::Create("Vfxs", root)->GetTransform();
        battle->status = BattleStatus::InProgress;
        for (int i = 0; i < count; ++i) {
            const bool ally = i % 2 == 0;
            const Character* tmpl =
                ally ? static_cast<const Character*>(allyTemplate->GetComponent<Ally>())
                     : enemyTemplate->GetComponent<Enemy>();
            float y = -2 + 4.0f * (i / 2) / std::max(1, count / 2);
            tmpl->Spawn({ally ? -3.0f : 3.0f, y, 0}, battle->charactersTransform.Get(), 0);
        }
    }
    ~Armies() {
        Engine::Reset();
        EventBus::Clear();
    }
};

double BareSortedNsPerFighter(int count);

// Frames before the measured ones, and the measured ones: the armies walk towards each other
// for about six seconds, then fight. Both the battle and its bare baseline measure this same
// stretch, so that neither measures more walking or more fighting than the other.
constexpr int kWarmFrames = 30;
constexpr int kMeasuredFrames = 600;

void BM_BattleFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    Armies armies(count);
    for (int i = 0; i < kWarmFrames; ++i) Engine::Step(kFrame);
    const double start = ThreadMs();
    for (auto _ : state) Engine::Step(kFrame);
    ReportFightersPerMs(state, count, start);
    // Beside the bare arrays doing the same sorted search and movement, timed right after on
    // the same core: the ratio is the engine's overhead over the bare work.
    const double bare = BareSortedNsPerFighter(count);
    state.counters["bare_ns_per_fighter"] = bare;
    state.counters["ratio_to_bare"] = bare > 0 ? state.counters["ns_per_fighter"] / bare : 0;
}
BENCHMARK(BM_BattleFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// The same decisions over plain arrays: nearest enemy by centre distance less sizes, then a step
// towards it unless in reach.
struct Bare {
    std::vector<float> x, y, size;
    std::vector<int> side, target;
};

// The plain look at every enemy: the cost the battle frame had before its sorted search.
void BareScanFrame(Bare& b, float dt) {
    const size_t n = b.x.size();
    for (size_t i = 0; i < n; ++i) {
        int best = -1;
        float bestD = 0;
        for (size_t j = 0; j < n; ++j) {
            if (b.side[j] == b.side[i]) continue;
            float dx = b.x[i] - b.x[j], dy = b.y[i] - b.y[j];
            float d = std::sqrt(dx * dx + dy * dy) - b.size[i] - b.size[j];
            if (best < 0 || d <= bestD) {
                best = static_cast<int>(j);
                bestD = d;
            }
        }
        b.target[i] = best;
        if (best < 0) continue;
        float dx = b.x[best] - b.x[i], dy = b.y[best] - b.y[i];
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= b.size[best] + 0.2f || dist < 1e-6f) continue;
        float step = std::min(dist, 0.5f * dt);
        b.x[i] += dx / dist * step;
        b.y[i] += dy / dist * step;
    }
}

// Each side's fighters sorted across the lane once a frame (they stand in columns), then for
// every fighter a binary search and a scan outwards that stops once the distance across alone
// is beyond the best, and the step towards the target: the work of the battle frame's
// search, on bare arrays.
struct SortedSide {
    std::vector<float> key, other, size;
    std::vector<int> index;
    std::vector<int> order;
    float maxSize = 0, lowOther = 0, highOther = 0;
};

void SortSide(const Bare& b, int side, SortedSide& s) {
    s.order.clear();
    for (int i = 0; i < static_cast<int>(b.x.size()); ++i)
        if (b.side[i] == side) s.order.push_back(i);
    std::sort(s.order.begin(), s.order.end(), [&](int a, int c) { return b.y[a] < b.y[c]; });
    s.key.clear();
    s.other.clear();
    s.size.clear();
    s.index.clear();
    s.maxSize = 0;
    s.lowOther = 1e30f;
    s.highOther = -1e30f;
    for (int i : s.order) {
        s.key.push_back(b.y[i]);
        s.other.push_back(b.x[i]);
        s.size.push_back(b.size[i]);
        s.index.push_back(i);
        s.maxSize = std::max(s.maxSize, b.size[i]);
        s.lowOther = std::min(s.lowOther, b.x[i]);
        s.highOther = std::max(s.highOther, b.x[i]);
    }
}

void BareSortedFrame(Bare& b, SortedSide sides[2], float dt) {
    SortSide(b, 0, sides[0]);
    SortSide(b, 1, sides[1]);
    const size_t n = b.x.size();
    for (size_t i = 0; i < n; ++i) {
        const SortedSide& s = sides[1 - b.side[i]];
        const float px = b.x[i], py = b.y[i];
        const float across = px < s.lowOther    ? s.lowOther - px
                             : px > s.highOther ? px - s.highOther
                                                : 0;
        size_t right =
            static_cast<size_t>(std::lower_bound(s.key.begin(), s.key.end(), py) - s.key.begin());
        size_t left = right;
        int best = -1;
        float bestD = 0;
        while (left > 0 || right < s.key.size()) {
            size_t k =
                (right >= s.key.size() || (left > 0 && py - s.key[left - 1] <= s.key[right] - py))
                    ? --left
                    : right++;
            const float along = std::fabs(py - s.key[k]);
            if (best >= 0 &&
                std::sqrt(across * across + along * along) - b.size[i] - s.maxSize > bestD)
                break;
            const float dx = px - s.other[k], dy = py - s.key[k];
            const float d = std::sqrt(dx * dx + dy * dy) - b.size[i] - s.size[k];
            if (best < 0 || d <= bestD) {
                best = s.index[k];
                bestD = d;
            }
        }
        b.target[i] = best;
        if (best < 0) continue;
        float dx = b.x[best] - b.x[i], dy = b.y[best] - b.y[i];
        float dist = std::sqrt(dx * dx + dy * dy);
        if (dist <= b.size[best] + 0.2f || dist < 1e-6f) continue;
        float step = std::min(dist, 0.5f * dt);
        b.x[i] += dx / dist * step;
        b.y[i] += dy / dist * step;
    }
}

Bare Columns(int count) {
    Bare b;
    for (int i = 0; i < count; ++i) {
        b.side.push_back(i % 2);
        b.x.push_back(i % 2 == 0 ? -3.0f : 3.0f);
        b.y.push_back(-2 + 4.0f * (i / 2) / std::max(1, count / 2));
        b.size.push_back(0.1f);
        b.target.push_back(-1);
    }
    return b;
}

// The same frames as BM_BattleFrame measures, from a fresh start each time, repeated for at
// least 0.2 s of processor time.
double BareSortedNsPerFighter(int count) {
    double ms = 0;
    int64_t frames = 0;
    do {
        Bare b = Columns(count);
        SortedSide sides[2];
        for (int i = 0; i < kWarmFrames; ++i) BareSortedFrame(b, sides, static_cast<float>(kFrame));
        const double start = ThreadMs();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            BareSortedFrame(b, sides, static_cast<float>(kFrame));
            benchmark::DoNotOptimize(b.x.data());
        }
        ms += ThreadMs() - start;
        frames += kMeasuredFrames;
    } while (ms < 200);
    return ms * 1e6 / (static_cast<double>(frames) * count);
}

// The fair baseline of BM_BattleFrame: the same sorted search and movement on bare arrays.
void BM_BareSortedFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bare b = Columns(count);
    SortedSide sides[2];
    for (int i = 0; i < kWarmFrames; ++i) BareSortedFrame(b, sides, static_cast<float>(kFrame));
    const double start = ThreadMs();
    for (auto _ : state) {
        BareSortedFrame(b, sides, static_cast<float>(kFrame));
        benchmark::DoNotOptimize(b.x.data());
    }
    ReportFightersPerMs(state, count, start);
}
BENCHMARK(BM_BareSortedFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_BareFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bare b;
    for (int i = 0; i < count; ++i) {
        b.side.push_back(i % 2);
        b.x.push_back(i % 2 == 0 ? -3.0f : 3.0f);
        b.y.push_back(-2 + 4.0f * (i / 2) / std::max(1, count / 2));
        b.size.push_back(0.1f);
        b.target.push_back(-1);
    }
    const double start = ThreadMs();
    for (auto _ : state) {
        BareScanFrame(b, static_cast<float>(kFrame));
        benchmark::DoNotOptimize(b.x.data());
    }
    ReportFightersPerMs(state, count, start);
}
// The plain scan on bare arrays, for comparison with the sorted one.
BENCHMARK(BM_BareFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 200 archers, 100 a side, 6 units apart: every one shoots a homing arrow each 0.8 s attack,
// so some 300 arrows are in the air in every measured frame.
void BM_RangedBattleFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    Engine::Reset();
    EventBus::Clear();
    Random::Seed(1);
    ProjectileTemplates::Clear();
    ProjectileTemplates::LoadJson(
        {{"projectiles",
          {{{"name", "bench_arrow"}, {"kind", "Normal"}, {"speed", 4}, {"launchHeight", 0.4}}}}},
        "bench");
    auto archer = [](const char* name) {
        nlohmann::json r = Fighter(name);
        r["weapons"][0]["attackRange"] = 8;
        r["weapons"][0]["points"] = {{{"kind", "BasicRanged"}, {"projectile", "bench_arrow"}}};
        return r;
    };
    auto allyTemplate = BattleTemplates::MakeFighter(archer("ally_archer"), true);
    auto enemyTemplate = BattleTemplates::MakeFighter(archer("enemy_archer"), false);
    GameObject* root = GameObject::Create("Battle");
    auto* battle = root->AddComponent<BattleController>();
    battle->charactersTransform = GameObject::Create("Characters", root)->GetTransform();
    battle->vfxsTransform = GameObject::Create("Vfxs", root)->GetTransform();
    battle->projectilesTransform = GameObject::Create("Projectiles", root)->GetTransform();
    battle->status = BattleStatus::InProgress;
    for (int i = 0; i < count; ++i) {
        const bool ally = i % 2 == 0;
        const Character* tmpl =
            ally ? static_cast<const Character*>(allyTemplate->GetComponent<Ally>())
                 : enemyTemplate->GetComponent<Enemy>();
        float y = -2 + 4.0f * (i / 2) / std::max(1, count / 2);
        tmpl->Spawn({ally ? -3.0f : 3.0f, y, 0}, battle->charactersTransform.Get(), 0);
    }
    auto inFlight = [&] {
        size_t n = 0;
        for (GameObject* o : battle->projectilesTransform->GetGameObject()->Children())
            n += o->ActiveSelf() ? 1 : 0;
        return n;
    };
    // Until the first volleys are in the air.
    for (int i = 0; i < 120; ++i) Engine::Step(kFrame);
    double flying = 0;
    const double start = ThreadMs();
    for (auto _ : state) {
        Engine::Step(kFrame);
        state.PauseTiming();
        flying += static_cast<double>(inFlight());
        state.ResumeTiming();
    }
    ReportFightersPerMs(state, count, start);
    state.counters["projectiles_in_flight"] =
        flying / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    Engine::Reset();
    EventBus::Clear();
    ProjectileTemplates::Clear();
}
BENCHMARK(BM_RangedBattleFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The same over plain arrays: the fighters' decisions, plus each arrow's step along its arc
// towards a moving aim.
void BM_BareRangedFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Bare b;
    for (int i = 0; i < count; ++i) {
        b.side.push_back(i % 2);
        b.x.push_back(i % 2 == 0 ? -3.0f : 3.0f);
        b.y.push_back(-2 + 4.0f * (i / 2) / std::max(1, count / 2));
        b.size.push_back(0.1f);
        b.target.push_back(-1);
    }
    struct Arrow {
        float x0, y0, x, y;
        int target;
    };
    std::vector<Arrow> arrows;
    for (int i = 0; i < 300; ++i)
        arrows.push_back(
            {b.x[i % count], b.y[i % count], b.x[i % count], b.y[i % count], (i + 1) % count});
    const float dt = static_cast<float>(kFrame), speed = 4, h = 0.4f;
    const double start = ThreadMs();
    for (auto _ : state) {
        BareScanFrame(b, dt);
        for (Arrow& a : arrows) {
            const float x1 = b.x[a.target], y1 = b.y[a.target], span = x1 - a.x0;
            if (std::fabs(span) < 1e-4f) continue;
            const float step = speed * dt;
            a.x = std::fabs(x1 - a.x) <= step ? x1 : a.x + (x1 > a.x ? step : -step);
            const float d = a.x - a.x0;
            a.y = a.y0 + (y1 - a.y0) * std::clamp(d / span, 0.0f, 1.0f) +
                  4 * h * d * (x1 - a.x) / (span * span);
            // Landed: the next shot leaves from the shooter again.
            if (std::fabs(a.x - x1) < 1e-3f) a.x = a.x0;
        }
        benchmark::DoNotOptimize(arrows.data());
    }
    ReportFightersPerMs(state, count, start);
}
BENCHMARK(BM_BareRangedFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// The first campaign battle from the test scene, played to its end.
void BM_WholeBattle(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    if (!GameContentLoader::EnsureLoaded()) {
        state.SkipWithError("the game content does not load");
        return;
    }
    double simulated = 0, real = 0;
    for (auto _ : state) {
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(42);
        BattleTestScene::Register();
        SceneManager::LoadScene("battle-test");
        Engine::Step(kFrame);
        BattleSession* session = FindObjectOfType<BattleSession>();
        if (!session) {
            state.SkipWithError("no battle session");
            return;
        }
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < 60 * 600 && session->Status() == BattleStatus::InProgress; ++f)
            Engine::Step(kFrame);
        real += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += session->BattleSeconds();
    }
    Engine::Reset();
    state.counters["simulated_to_real"] = real > 0 ? simulated / real : 0;
    state.counters["battle_seconds"] = simulated / std::max<int64_t>(1, state.iterations());
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same battle length of bare frames, with as many units as the battle had at its busiest
// (15, both bases included, measured on the first battle of the test scene).
void BM_WholeBattleBare(benchmark::State& state) {
    constexpr int kBusiest = 15;
    constexpr double kSeconds = 54.05;
    Bare b;
    for (int i = 0; i < kBusiest; ++i) {
        b.side.push_back(i % 2);
        b.x.push_back(i % 2 == 0 ? -2.0f : 2.0f);
        b.y.push_back(-0.45f + 0.9f * (i / 2) / 8.0f);
        b.size.push_back(0.12f);
        b.target.push_back(-1);
    }
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (int f = 0; f < static_cast<int>(60 * kSeconds); ++f)
            BareScanFrame(b, static_cast<float>(kFrame));
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["simulated_to_real"] = real > 0 ? kSeconds * state.iterations() / real : 0;
}
BENCHMARK(BM_WholeBattleBare)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
