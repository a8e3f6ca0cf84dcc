#include "battle/campaign/LaneGraphs.h"

#include "engine/pathfinding/GridGraph.h"

void SetUpLaneGraphs(AstarPath& astar) {
    // Walking grids reach a little beyond the lane so fighters pushed off it find a way back.
    GridGraph walking;
    walking.center = {0, 0};
    walking.width = 28;
    walking.depth = 10;
    walking.nodeSize = 0.25f;
    // The ground a card may land on: the lane's 6 x 1.5 band of cells.
    GridGraph lane;
    lane.center = {0, 0};
    lane.width = 24;
    lane.depth = 6;
    lane.nodeSize = 0.25f;
    astar.graphs = {walking, walking, lane};
}
