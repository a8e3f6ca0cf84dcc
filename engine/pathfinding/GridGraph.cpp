/*
 * Turns the tagged colliders of a scene into a grid of walkable cells and finds paths across it.
 * Scan must run first: it fills the cell array that the queries read, and until then lines count
 * as free and paths come out straight. FindPath moves both ends to walkable cells, tries the
 * direct line, and only then runs A* and thins the result to its turning points. Obstacles are
 * read only during a scan, so one that moves later has no effect until the next. AstarPath owns
 * the graphs, and the last one activated is the one callers get.
 */
#include "engine/pathfinding/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"

namespace {
Ref<AstarPath>& ActiveRef() {
    static Ref<AstarPath> active;
    return active;
}
}  // namespace

Vector2 GridGraph::Origin() const {
    // The corner with the lowest x and y. With the centre at 0, 32 by 16 cells of 0.25 start at
    // (-4, -2).
    return {center.x - width * nodeSize * 0.5f, center.y - depth * nodeSize * 0.5f};
}

void GridGraph::Scan() {
    // Cleared before the size check, so a bad size leaves the graph unscanned and does not keep
    // cells of an older layout.
    walkable_.clear();
    if (width <= 0 || depth <= 0 || !(nodeSize > 0)) {
        Log::Error("grid graph of {}x{} cells of {} cannot be scanned", width, depth, nodeSize);
        return;
    }
    // The cast comes before the multiplication, so the product is not computed in int.
    walkable_.assign(static_cast<size_t>(width) * depth, 1);
    // World shapes are worked out once per obstacle here, not again for every cell.
    std::vector<WorldShape> obstacles;
    for (Collider2D* c : Physics2D::Colliders())
        if (!c->isTrigger && c->CompareTag(obstacleTag)) obstacles.push_back(c->Shape());
    if (obstacles.empty()) return;
    for (int y = 0; y < depth; ++y)
        for (int x = 0; x < width; ++x) {
            WorldShape cell;
            cell.center = NodePosition(IndexOf(x, y));
            cell.half = {nodeSize * 0.5f, nodeSize * 0.5f};
            for (auto& o : obstacles)
                if (Physics2D::Overlaps(cell, o)) {
                    walkable_[IndexOf(x, y)] = 0;
                    break;
                }
        }
}

bool GridGraph::IsWalkable(int index) const {
    return index >= 0 && index < NodeCount() && walkable_[index] != 0;
}

// A change made here lasts until the next Scan, which rebuilds the whole array. An index outside
// the grid is ignored.
void GridGraph::SetWalkable(int index, bool walkable) {
    if (index >= 0 && index < NodeCount()) walkable_[index] = walkable ? 1 : 0;
}

Vector2 GridGraph::NodePosition(int index) const {
    Vector2 o = Origin();
    // Cells are numbered row by row: with a width of 32, index 33 is x 1, y 1. The added half puts
    // the position at the cell's centre.
    int x = index % width, y = index / width;
    return {o.x + (x + 0.5f) * nodeSize, o.y + (y + 0.5f) * nodeSize};
}

GraphNode GridGraph::NodeAt(Vector2 p) const {
    if (!IsScanned()) return {};
    Vector2 o = Origin();
    // Points off the grid get the nearest border cell, so after a scan this method gives a valid
    // node for them as well.
    int x = std::clamp(static_cast<int>(std::floor((p.x - o.x) / nodeSize)), 0, width - 1);
    int y = std::clamp(static_cast<int>(std::floor((p.y - o.y) / nodeSize)), 0, depth - 1);
    int i = IndexOf(x, y);
    return {i, NodePosition(i), IsWalkable(i)};
}

GraphNode GridGraph::NearestNode(Vector2 p, bool walkableOnly) const {
    GraphNode at = NodeAt(p);
    if (!at.IsValid() || !walkableOnly || at.walkable) return at;
    // Rings around the cell, growing until a walkable cell is found.
    int cx = at.index % width, cy = at.index / width;
    // The longer side is enough for the rings to cover the whole grid from any starting cell.
    int maxRing = std::max(width, depth);
    for (int r = 1; r <= maxRing; ++r) {
        GraphNode best;
        float bestD = std::numeric_limits<float>::max();
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= depth) continue;
                // Only the ring's outline is tested; its inside was covered by the smaller rings.
                if (std::abs(x - cx) != r && std::abs(y - cy) != r) continue;
                int i = IndexOf(x, y);
                if (!walkable_[i]) continue;
                // Distance is taken from the point itself, not from the centre of its cell, which
                // settles ties between cells of the same ring.
                float d = (NodePosition(i) - p).SqrMagnitude();
                if (d < bestD) {
                    bestD = d;
                    best = {i, NodePosition(i), true};
                }
            }
        if (best.IsValid()) return best;
    }
    return {};
}

bool GridGraph::LineIsWalkable(Vector2 a, Vector2 b) const {
    if (!IsScanned()) return true;
    float len = Vector2::Distance(a, b);
    // Samples lie at most half a cell apart, both ends included: a line of 1 over cells of 0.25
    // takes 8 steps and 9 samples. At least one step keeps the division below valid when both
    // points coincide.
    int steps = std::max(1, static_cast<int>(std::ceil(len / (nodeSize * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        Vector2 p = Vector2::Lerp(a, b, static_cast<float>(i) / steps);
        if (!NodeAt(p).walkable) return false;
    }
    return true;
}

bool GridGraph::FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& path) const {
    path.clear();
    if (!IsScanned()) {
        path = {from, to};
        return true;
    }
    GraphNode start = NearestNode(from, true);
    GraphNode goal = NearestNode(to, true);
    // This fails only when the grid has no walkable cell at all.
    if (!start.IsValid() || !goal.IsValid()) return false;
    // The common case on an open lane: nothing in the way.
    if (LineIsWalkable(from, to)) {
        path = {from, to};
        return true;
    }
    const int n = NodeCount();
    std::vector<float> g(n, std::numeric_limits<float>::max());
    std::vector<int> came(n, -1);
    std::vector<uint8_t> closed(n, 0);
    using Item = std::pair<float, int>;
    // std::greater puts the smallest estimated total on top; the default order would give the
    // largest.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    auto h = [&](int i) {
        int dx = std::abs(i % width - goal.index % width),
            dy = std::abs(i / width - goal.index / width);
        // The cost of the cheapest eight-way walk on an empty grid: 3 cells across and 1 up is one
        // diagonal and two straight moves, 3.414 cell sides. Since it does not overestimate, the
        // first time the goal is taken from the queue its route is the shortest, rounding aside.
        return nodeSize * (std::max(dx, dy) + 0.41421356f * std::min(dx, dy));
    };
    g[start.index] = 0;
    open.push({h(start.index), start.index});
    while (!open.empty()) {
        int cur = open.top().second;
        open.pop();
        // A cell is pushed again whenever a cheaper way to it turns up, so older entries remain in
        // the queue and are dropped here.
        if (closed[cur]) continue;
        closed[cur] = 1;
        if (cur == goal.index) break;
        int cx = cur % width, cy = cur / width;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if (!dx && !dy) continue;
                int nx = cx + dx, ny = cy + dy;
                if (nx < 0 || ny < 0 || nx >= width || ny >= depth) continue;
                int ni = IndexOf(nx, ny);
                if (!walkable_[ni] || closed[ni]) continue;
                // No cutting past a blocked corner.
                if (dx && dy &&
                    (!walkable_[IndexOf(cx + dx, cy)] || !walkable_[IndexOf(cx, cy + dy)]))
                    continue;
                float cost = g[cur] + ((dx && dy) ? nodeSize * 1.41421356f : nodeSize);
                if (cost < g[ni]) {
                    g[ni] = cost;
                    came[ni] = cur;
                    open.push({cost + h(ni), ni});
                }
            }
    }
    // The queue ran dry without reaching the goal. The path was cleared at the start and is still
    // empty.
    if (!closed[goal.index]) return false;
    std::vector<int> cells;
    // The start cell keeps -1 as its predecessor, which ends the walk back.
    for (int i = goal.index; i != -1; i = came[i]) cells.push_back(i);
    std::reverse(cells.begin(), cells.end());
    path.push_back(from);
    // Keep only the cells where the direction changes.
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        int a = cells[i - 1], b = cells[i], c = cells[i + 1];
        int d1x = b % width - a % width, d1y = b / width - a / width;
        int d2x = c % width - b % width, d2y = c / width - b / width;
        // For cells (0,0), (1,0), (2,1) the step changes from (1,0) to (1,1), so the centre of
        // (1,0) is kept.
        if (d1x != d2x || d1y != d2y) path.push_back(NodePosition(b));
    }
    // The exact end point is used only when it lies in the goal cell; if its own cell is blocked,
    // the path ends at the centre of the walkable cell chosen instead.
    path.push_back(goal.walkable && goal.index == NodeAt(to).index ? to : goal.position);
    return true;
}

AstarPath* AstarPath::Active() {
    return ActiveRef().Get();
}

void AstarPath::Scan() {
    for (auto& g : graphs) g.Scan();
}

void AstarPath::OnActivated() {
    ActiveRef().Reset(this);
}

void AstarPath::OnDeactivated() {
    // Another object may have been activated since, and its registration must survive this one's
    // deactivation.
    if (ActiveRef().Get() == this) ActiveRef().Reset();
}
