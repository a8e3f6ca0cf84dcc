// A battle frame with 200 loot drops in flight (each a pooled sprite on a tween sequence: a hop
// with an ease-out, a pause, a flight to the counter), beside bare arrays doing the same moves;
// the "engine_to_bare" counter is how many times longer the engine's frame takes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "battle/BattleController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "progression/loot/ItemDrop.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kDrops = 200;
// One drop's whole life in seconds; once its age reaches this, Frame starts it over.
constexpr float kTotal = ItemDrop::kHopSeconds + ItemDrop::kPauseSeconds + ItemDrop::kFlySeconds;

// The same motion for plain arrays: where a drop is `t` seconds after its spawn.
struct BareDrops {
    // Parallel arrays, one index per drop: start, end of the hop, end of the flight, age, current
    // place. Add pushes to all nine, since Frame takes the count from `t` alone.
    std::vector<float> sx, sy, hx, hy, ex, ey, t, x, y;

    void Add(float startX, float startY) {
        sx.push_back(startX);
        sy.push_back(startY);
        // The hop goes against the sign of the start: from 2.0 it ends between 0.5 and 0.9, from
        // -0.01 between 1.09 and 1.49.
        hx.push_back(startX +
                     (startX > 0 ? -Random::Range(1.1f, 1.5f) : Random::Range(1.1f, 1.5f)));
        hy.push_back(Random::Range(-0.7f, 0.7f));
        ex.push_back(-2);
        ey.push_back(4);
        t.push_back(0);
        x.push_back(startX);
        y.push_back(startY);
    }
    void Frame(float dt) {
        for (size_t i = 0; i < t.size(); ++i) {
            t[i] += dt;
            // The age goes back to exactly 0, dropping any overshoot, and the hop's end is kept,
            // so a second life draws no random numbers.
            if (t[i] >= kTotal) {
                // Lands and is spawned again at once, as the engine side does.
                t[i] = 0;
                x[i] = sx[i];
                y[i] = sy[i];
                continue;
            }
            if (t[i] < ItemDrop::kHopSeconds) {
                const float k = Evaluate(Ease::OutQuad, t[i] / ItemDrop::kHopSeconds);
                x[i] = sx[i] + (hx[i] - sx[i]) * k;
                y[i] = sy[i] + (hy[i] - sy[i]) * k;
            } else if (t[i] >= ItemDrop::kHopSeconds + ItemDrop::kPauseSeconds) {
                // In the pause neither branch runs and the place stays as the last hop frame left
                // it; the flight is then measured from the hop's end.
                const float k = Evaluate(Ease::OutQuad,
                                         (t[i] - ItemDrop::kHopSeconds - ItemDrop::kPauseSeconds) /
                                             ItemDrop::kFlySeconds);
                x[i] = hx[i] + (ex[i] - hx[i]) * k;
                y[i] = hy[i] + (ey[i] - hy[i]) * k;
            }
        }
    }
};

// Owns the engine side's scene. Landing callbacks hold a raw `this`, so a Field must stay where it
// was built while drops are in flight. The destructor body resets the engine before the template
// member is destroyed.
struct Field {
    std::unique_ptr<GameObject> dropTemplate;
    int landed = 0;

    Field() {
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(1);
        GameObject* root = GameObject::Create("Battle");
        auto* battle = root->AddComponent<BattleController>();
        battle->itemsDropTransform = GameObject::Create("ItemsDrop", root)->GetTransform();
        dropTemplate = GameObject::CreateTemplate("Drop");
        dropTemplate->AddComponent<ItemDrop>();
        // Comes last, because Spawn reads dropTemplate.
        for (int i = 0; i < kDrops; ++i) Spawn(i);
    }
    ~Field() {
        Engine::Reset();
        EventBus::Clear();
    }
    // Each landing spawns the next drop, so 200 stay in flight.
    void Spawn(int i) {
        const ItemDrop* drop = dropTemplate->GetComponent<ItemDrop>();
        const float x = (i % 2 == 0 ? 2.0f : -2.0f) + 0.01f * static_cast<float>(i);
        // The callback passes the same `i` on, so a drop's successor starts from the same place:
        // 2.0 for 0, -1.99 for 1.
        drop->Init({x, 0.5f, 0}, {-2, 4, 0}, [this, i] {
            ++landed;
            Spawn(i);
        });
    }
};

double SecondsOf(const std::function<void()>& frame, int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LootDropsFrame(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    Field field;
    // Half a second of frames goes by untimed.
    for (int i = 0; i < 30; ++i) Engine::Step(kFrame);
    double engine = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Timed by hand as well, frame by frame, so the sum can be set against the bare loop.
        engine += SecondsOf([] { Engine::Step(kFrame); }, 1);
        ++frames;
    }
    BareDrops bare;
    for (int i = 0; i < kDrops; ++i) bare.Add((i % 2 == 0 ? 2.0f : -2.0f) + 0.01f * i, 0.5f);
    // Runs outside the benchmark's own loop and for as many frames as the engine did, so dividing
    // the two totals gives the ratio per frame.
    const double bareSeconds = SecondsOf(
        [&] {
            bare.Frame(static_cast<float>(kFrame));
            benchmark::DoNotOptimize(bare.x.data());
        },
        static_cast<int>(frames));
    state.counters["drops_in_flight"] = kDrops;
    // Counted since the Field was built, so landings in the untimed frames are included.
    state.counters["landed"] = field.landed;
    state.counters["engine_to_bare"] = bareSeconds > 0 ? engine / bareSeconds : 0;
}
BENCHMARK(BM_LootDropsFrame)->Unit(benchmark::kMicrosecond);

void BM_LootDropsBareFrame(benchmark::State& state) {
    Random::Seed(1);
    BareDrops bare;
    for (int i = 0; i < kDrops; ++i) bare.Add((i % 2 == 0 ? 2.0f : -2.0f) + 0.01f * i, 0.5f);
    for (auto _ : state) {
        bare.Frame(static_cast<float>(kFrame));
        benchmark::DoNotOptimize(bare.x.data());
    }
}
BENCHMARK(BM_LootDropsBareFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
