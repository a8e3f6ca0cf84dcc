// One frame of the UI tree (the layout pass and a burst of hit-tests) with a few thousand
// elements, each half beside a bare loop doing the same work: the same columns of rows laid out
// by the same rules over plain arrays, the same hit-tests over the same rectangles.
//
// The layout pass lays out only what changed, so it is measured three ways: everything changed
// (the screen's width changes every frame: every element is placed again), one element changed
// (a row changes its height: its column stacks its rows again) and nothing changed. Hit-tests
// scan each layer's kept list of raycast targets, found again only after a change.
#include <benchmark/benchmark.h>

#include <algorithm>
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
constexpr float kRowWidth = 80, kRowHeight = 6.5f, kColumnSpacing = 4, kRowSpacing = 1;

// A screen of columns (vertical layout groups) of rows, each an image with a button and every
// fourth with a label, as a long shop or inventory list would be.
struct Screen {
    std::vector<Vector2> probes;
    int elements = 0;
    RectTransform* grid = nullptr;
    RectTransform* row = nullptr;  // one row in the middle of a column

    void Build() {
        Engine::Reset();
        Log::SetLevel(LogLevel::Warning);
        Random::Seed(7);
        Canvas* canvas = Canvas::Create("Canvas");
        GameObject* gridObject = CreateUIObject("Grid", canvas->GetGameObject());
        grid = gridObject->GetComponent<RectTransform>();
        grid->Stretch();
        auto* columns = gridObject->AddComponent<HorizontalLayoutGroup>();
        columns->spacing = kColumnSpacing;
        for (int c = 0; c < kColumns; ++c) {
            GameObject* column = CreateUIObject("Column", gridObject);
            auto* list = column->AddComponent<VerticalLayoutGroup>();
            list->spacing = kRowSpacing;
            list->childForceExpandHeight = false;
            list->childControlHeight = false;
            for (int r = 0; r < kRowsPerColumn; ++r) {
                GameObject* item = CreateUIObject("Item", column, {kRowWidth, kRowHeight});
                item->AddComponent<Image>()->sprite = "button";
                item->AddComponent<Button>();
                ++elements;
                if (c == kColumns / 2 && r == kRowsPerColumn / 2)
                    row = item->GetComponent<RectTransform>();
                if (r % 4 == 0) {
                    auto* label = CreateUIObject("Label", item, {kRowWidth, kRowHeight})
                                      ->AddComponent<Text>();
                    label->text = "Item";
                    label->raycastTarget = false;
                    ++elements;
                }
            }
        }
        for (int i = 0; i < kProbes; ++i)
            probes.push_back({Random::Range(0.0f, 1080.0f), Random::Range(0.0f, 1920.0f)});
        Settle();
    }
    // Lays out until a pass has nothing left to do.
    static void Settle() {
        for (int i = 0; i < 4; ++i) Canvas::UpdateCanvases();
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

// A frame as the window runs it while nothing moves: the layout pass and the hit-tests.
void BM_UIFrame(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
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

// The layout pass with everything changed: the screen is a unit narrower or wider every frame,
// so every column and every row is sized and placed again.
void BM_UILayout(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        s.grid->sizeDelta = {narrow ? -1.0f : 0.0f, 0};
        Canvas::UpdateCanvases();
    }
    s.grid->sizeDelta = {0, 0};
    Screen::Settle();
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UILayout)->Unit(benchmark::kMicrosecond);

// One row changes its height every frame: its column stacks its 250 rows again.
void BM_UILayoutOneChange(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
    bool tall = false;
    for (auto _ : state) {
        tall = !tall;
        s.row->sizeDelta = {kRowWidth, tall ? kRowHeight + 1 : kRowHeight};
        Canvas::UpdateCanvases();
    }
    s.row->sizeDelta = {kRowWidth, kRowHeight};
    Screen::Settle();
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UILayoutOneChange)->Unit(benchmark::kMicrosecond);

// Nothing changed since the last pass.
void BM_UILayoutUnchanged(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
    for (auto _ : state) Canvas::UpdateCanvases();
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UILayoutUnchanged)->Unit(benchmark::kMicrosecond);

// The hit-tests alone, on a screen that did not change since the last ones.
void BM_UIHitTests(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
    size_t hits = 0;
    for (auto _ : state)
        for (Vector2 p : s.probes) hits += EventSystem::Raycast(p) != nullptr;
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UIHitTests)->Unit(benchmark::kMicrosecond);

// The same after one row changed its height and was laid out: the first hit-test finds the
// layer's targets again.
void BM_UIHitTestsAfterAChange(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
    size_t hits = 0;
    bool tall = false;
    for (auto _ : state) {
        state.PauseTiming();
        tall = !tall;
        s.row->sizeDelta = {kRowWidth, tall ? kRowHeight + 1 : kRowHeight};
        Canvas::UpdateCanvases();
        state.ResumeTiming();
        for (Vector2 p : s.probes) hits += EventSystem::Raycast(p) != nullptr;
    }
    s.row->sizeDelta = {kRowWidth, kRowHeight};
    Screen::Settle();
    benchmark::DoNotOptimize(hits);
    state.counters["elements"] = s.elements;
}
BENCHMARK(BM_UIHitTestsAfterAChange)->Unit(benchmark::kMicrosecond);

// The floor of a full layout pass: the same tree (canvas, grid, 12 columns, their rows and
// labels) in plain arrays, laid out by the same rules in the same order. Each element's
// rectangle is worked out from its parent's (anchors, size, pivot, anchored position, as
// RectTransform does) and its position written; the grid shares its width out among its
// columns by their preferred widths and flexibility, each column stacks its rows at their own
// heights and stretches them across, both writing their children's anchors, sizes and anchored
// positions, as the layout groups do.
struct BareTree {
    enum Group : unsigned char { kNone, kRow, kColumn };
    struct Node {
        Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, sizeDelta{100, 100},
            pivot{0.5f, 0.5f}, anchored{};
        Group group = kNone;
        bool active = true;
        int firstChild = -1, nextSibling = -1, lastChild = -1;
    };
    std::vector<Node> nodes;
    std::vector<Vector2> positions;
    std::vector<int> children;                      // scratch: a group's children
    std::vector<float> sizes, mins, flexes, slots;  // scratch: their sizes

    int Add(int parent, Vector2 size) {
        Node n;
        n.sizeDelta = size;
        nodes.push_back(n);
        const int i = static_cast<int>(nodes.size()) - 1;
        if (parent >= 0) {
            Node& p = nodes[parent];
            if (p.lastChild < 0)
                p.firstChild = i;
            else
                nodes[p.lastChild].nextSibling = i;
            p.lastChild = i;
        }
        return i;
    }
    void Build() {
        const int canvas = Add(-1, {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight});
        const int grid = Add(canvas, {0, 0});
        nodes[grid].anchorMin = {0, 0};
        nodes[grid].anchorMax = {1, 1};
        nodes[grid].group = kRow;
        for (int c = 0; c < kColumns; ++c) {
            const int column = Add(grid, {100, 100});
            nodes[column].group = kColumn;
            for (int r = 0; r < kRowsPerColumn; ++r) {
                const int item = Add(column, {kRowWidth, kRowHeight});
                if (r % 4 == 0) Add(item, {kRowWidth, kRowHeight});
            }
        }
        positions.resize(nodes.size());
    }

    static Rect LocalRect(const Node& n, Vector2 parent) {
        Vector2 size{parent.x * (n.anchorMax.x - n.anchorMin.x) + n.sizeDelta.x,
                     parent.y * (n.anchorMax.y - n.anchorMin.y) + n.sizeDelta.y};
        return {-n.pivot.x * size.x, -n.pivot.y * size.y, size.x, size.y};
    }
    static Vector2 Reference(const Node& n, const Rect& pr) {
        Vector2 min{pr.x + n.anchorMin.x * pr.width, pr.y + n.anchorMin.y * pr.height};
        Vector2 max{pr.x + n.anchorMax.x * pr.width, pr.y + n.anchorMax.y * pr.height};
        return {min.x + (max.x - min.x) * n.pivot.x, min.y + (max.y - min.y) * n.pivot.y};
    }
    static float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
    static void Place(Node& c, int axis, float pos, float size) {
        if (axis == 0) {
            c.anchorMin.x = c.anchorMax.x = 0;
            c.sizeDelta.x = size;
            c.anchored.x = pos + size * c.pivot.x;
        } else {
            c.anchorMin.y = c.anchorMax.y = 1;
            c.sizeDelta.y = size;
            c.anchored.y = -pos - size * (1 - c.pivot.y);
        }
    }
    // What a child asks for along an axis: a column the sum (down) or the widest (across) of
    // its rows, anything else its own size.
    float Preferred(int i, int axis, Vector2 parentSize) {
        const Node& n = nodes[i];
        if (n.group != kColumn) return Along(LocalRect(n, parentSize).Size(), axis);
        const Vector2 own = LocalRect(n, parentSize).Size();
        float total = 0;
        int count = 0;
        for (int c = n.firstChild; c >= 0; c = nodes[c].nextSibling) {
            if (!nodes[c].active) continue;
            const float s = Along(LocalRect(nodes[c], own).Size(), axis);
            total = axis == 1 ? total + s : std::max(total, s);
            ++count;
        }
        if (axis == 1 && count > 1) total += kRowSpacing * (count - 1);
        return total;
    }
    // A row (the grid: controls and expands both ways, spacing 4) or a column (controls and
    // expands the width only, spacing 1) of the children of `g`, within `size`.
    void Arrange(const Node& g, Vector2 size) {
        children.clear();
        for (int c = g.firstChild; c >= 0; c = nodes[c].nextSibling)
            if (nodes[c].active) children.push_back(c);
        const size_t n = children.size();
        if (n == 0) return;
        const int main = g.group == kRow ? 0 : 1, cross = 1 - main;
        const bool controlMain = g.group == kRow, expandMain = g.group == kRow;
        const float spacing = g.group == kRow ? kColumnSpacing : kRowSpacing;
        sizes.resize(n), mins.resize(n), flexes.resize(n);
        float total = spacing * (n - 1), flexTotal = 0;
        for (size_t i = 0; i < n; ++i) {
            sizes[i] = controlMain ? Preferred(children[i], main, size)
                                   : Along(LocalRect(nodes[children[i]], size).Size(), main);
            mins[i] = controlMain ? 0 : sizes[i];
            flexes[i] = expandMain ? 1.0f : 0.0f;
            total += sizes[i];
            flexTotal += flexes[i];
        }
        const float surplus = Along(size, main) - total;
        slots = sizes;
        if (surplus > 0 && flexTotal > 0)
            for (size_t i = 0; i < n; ++i) {
                slots[i] = sizes[i] + surplus * flexes[i] / flexTotal;
                if (controlMain) sizes[i] = slots[i];
            }
        float pos = 0;
        for (size_t i = 0; i < n; ++i) {
            Node& c = nodes[children[i]];
            Place(c, main, pos, sizes[i]);
            pos += slots[i] + spacing;
            // Stretched across: what it asks for there does not count.
            Place(c, cross, 0, Along(size, cross));
        }
    }
    // Places `i` in its parent's rectangle, arranges its children, then does the same for each.
    void Layout(int i, const Rect& parentRect) {
        Node& n = nodes[i];
        if (!n.active) return;
        const Vector2 ref = Reference(n, parentRect);
        positions[i] = {ref.x + n.anchored.x, ref.y + n.anchored.y};
        const Rect mine = LocalRect(n, parentRect.Size());
        if (n.group != kNone) Arrange(n, mine.Size());
        for (int c = n.firstChild; c >= 0; c = nodes[c].nextSibling) Layout(c, mine);
    }
};

void BM_BareLayout(benchmark::State& state) {
    BareTree tree;
    tree.Build();
    const Rect screen{0, 0, RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        tree.nodes[1].sizeDelta = {narrow ? -1.0f : 0.0f, 0};
        tree.Layout(0, screen);
        benchmark::DoNotOptimize(tree.positions.data());
    }
    state.counters["elements"] = static_cast<double>(tree.nodes.size() - kColumns - 2);
}
BENCHMARK(BM_BareLayout)->Unit(benchmark::kMicrosecond);

// The same hit-tests over the same rectangles kept in a flat list: the floor of hit-testing.
void BM_BareRectangles(benchmark::State& state) {
    Screen& s = TheScreen();
    Screen::Settle();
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
