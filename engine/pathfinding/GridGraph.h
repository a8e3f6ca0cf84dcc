// Path-finding over a grid: a graph of square cells laid over the map, some walkable, with A*
// paths between points, and the scene component that owns the graphs and rescans them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

struct GraphNode {
    int index = -1;
    Vector2 position;
    bool walkable = false;
    bool IsValid() const { return index >= 0; }
};

class GridGraph {
public:
    // World position of the grid's centre, its size in cells and the side of one cell.
    Vector2 center{};
    int width = 32;
    int depth = 16;
    float nodeSize = 0.25f;
    // Cells touched by an active non-trigger collider with this tag are not walkable.
    std::string obstacleTag = "Obstacle";

    // Marks every cell walkable unless an obstacle covers it; a bad size leaves no cells.
    void Scan();
    bool IsScanned() const { return !walkable_.empty(); }
    int NodeCount() const { return static_cast<int>(walkable_.size()); }
    bool IsWalkable(int index) const;
    void SetWalkable(int index, bool walkable);
    Vector2 NodePosition(int index) const;
    // The cell containing the point (clamped onto the grid), or an invalid node before a scan.
    GraphNode NodeAt(Vector2 point) const;
    // The nearest cell to the point; with `walkableOnly`, the nearest walkable one (none when
    // no cell is walkable).
    GraphNode NearestNode(Vector2 point, bool walkableOnly = true) const;
    // A* with eight neighbours (no corner cutting). The path runs from `from` to `to`: the
    // start point, the centres of the cells in between and the end point, with cells in a
    // straight line merged. False when no path exists; the path is then empty.
    bool FindPath(Vector2 from, Vector2 to, std::vector<Vector2>& path) const;
    // True when the straight segment crosses only walkable cells.
    bool LineIsWalkable(Vector2 a, Vector2 b) const;

private:
    int IndexOf(int x, int y) const { return y * width + x; }
    Vector2 Origin() const;
    std::vector<uint8_t> walkable_;
};

// The scene's path-finding object: its graphs, rescanned on request.
class AstarPath : public Behaviour {
public:
    std::vector<GridGraph> graphs{GridGraph{}};

    // The path-finding object of the running scenes, or null.
    static AstarPath* Active();
    // Rescans every graph, so that what was placed since is taken into account.
    void Scan();
    GridGraph* FirstGraph() { return graphs.empty() ? nullptr : &graphs.front(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};
