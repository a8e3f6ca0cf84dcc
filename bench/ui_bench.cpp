// One frame of the UI tree (the layout pass and a burst of hit-tests) with a few thousand
// elements, each half beside a bare loop doing the same work: the same stacking of rows in
// columns over plain arrays, the same hit-tests over the same rectangles.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kColumns = 12;
constexpr int kRowsPerColumn = 250;  // 3000 elements, plus their columns
constexpr int kProbes = 16;          // pointer tests per frame (a busy drag makes a few)

// A screen of columns (vertical layout groups) of rows, each an image with a button and every
// fourth with a label, as a long shop or inventory list would be.
struct Screen {
    std::vector<Vector2> probes;
    int elements = 0;

    void Build() {
        Engine::Reset();
        Log::SetLevel(LogLevel::Warning);
        Random::Seed(7);
        Canvas* canvas = Canvas::Create("Canvas");
        GameObject* grid = CreateUIObject("Grid", canvas->GetGameObject());
        grid->GetComponent<RectTransform>()->Stretch();
        auto* row = grid->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 4;
        for (int c = 0; c < kColumns; ++c) {
            GameObject* column = CreateUIObject("Column", grid);
            auto* list = column->AddComponent<VerticalLayoutGroup>();
            list->spacing = 1;
            list->childForceExpandHeight = false;
            list->childControlHeight = false;
            for (int r = 0; r < kRowsPerColumn; ++r) {
                GameObject* item = CreateUIObject("Item", column, {80, 6.5f});
                item->AddComponent<Image>()->sprite = "button";
                item->AddComponent<Button>();
                ++elements;
                if (r % 4 == 0) {
                    auto* label = CreateUIObject("Label", item, {80, 6.5f})->AddComponent<Text>();
                    label->text = "Item";
                    label->raycastTarget = false;
                    ++elements;
                }
            }
        }
        for (int i = 0; i < kProbes; ++i)
            probes.push_back({Random::Range(0.0f, 1080.0f), Random::Range(0.0f, 1920.0f)});
        Canvas::UpdateCanvases();
    }
};

Screen& TheScreen() {
    static Screen s = [] {
        Screen s;
        s.Build();
        return s;
    }();
    return s;
}

void BM_UIFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    size_t hits = 0;
    for (auto _ : state) {
        Canvas::UpdateCanvases();
        for (Vector2 p : s.probes) hits += EventSystem::Raycast(p) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = s.elements;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond);

// The layout pass alone.
void BM_UILayout(benchmark::State& state) {
    Screen& s = TheScreen();
    for (auto _ : state) Canvas::UpdateCanvases();
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

// The hit-tests alone.
void BM_UIHitTests(benchmark::State& state) {
    Screen& s = TheScreen();
    size_t hits = 0;
    for (auto _ : state)
        for (Vector2 p : s.probes) hits += EventSystem::Raycast(p) != nullptr;
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UIHitTests)->Unit(benchmark::kMicrosecond);

// The floor of the layout pass: the same columns shared out across the width and the same rows
// stacked down each column (every fourth with a label over it), written as rectangles into a
// flat list.
void BM_BareLayout(benchmark::State& state) {
    constexpr float kWidth = 1080, kHeight = 1920, kColumnSpacing = 4, kRowSpacing = 1;
    constexpr float kRowWidth = 80, kRowHeight = 6.5f;
    std::vector<Rect> rects;
    rects.reserve(kColumns * kRowsPerColumn * 2);
    for (auto _ : state) {
        rects.clear();
        const float columnWidth = (kWidth - kColumnSpacing * (kColumns - 1)) / kColumns;
        for (int c = 0; c < kColumns; ++c) {
            const float left = c * (columnWidth + kColumnSpacing);
            float top = kHeight;
            for (int r = 0; r < kRowsPerColumn; ++r) {
                const Rect row{left, top - kRowHeight, kRowWidth, kRowHeight};
                rects.push_back(row);
                if (r % 4 == 0) rects.push_back(row);
                top -= kRowHeight + kRowSpacing;
            }
        }
        benchmark::DoNotOptimize(rects.data());
    }
    state.counters["elements"] = static_cast<double>(rects.size());
}
BENCHMARK(BM_BareLayout)->Unit(benchmark::kMicrosecond);

// The same hit-tests over the same rectangles kept in a flat list: the floor the tree walk is
// measured against.
void BM_BareRectangles(benchmark::State& state) {
    Screen& s = TheScreen();
    std::vector<Rect> rects;
    for (Canvas* canvas : Canvas::DrawOrder())
        WalkCanvas(canvas, [&](const UIVisit& v) {
            if (v.rect && v.object->GetComponent<Image>()) rects.push_back(v.rect->WorldRect());
            return true;
        });
    size_t hits = 0;
    for (auto _ : state) {
        for (Vector2 p : s.probes) {
            const Rect* top = nullptr;
            for (const Rect& r : rects)
                if (r.Contains(p)) top = &r;
            hits += top != nullptr;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = static_cast<double>(rects.size());
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareRectangles)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
