// The battle's path-finding graphs: the fighters walk graph 0; graph 2 is the lane's own grid,
// which tells where on the ground a card may be dropped; graph 1 stands between them as a
// second walking grid, so the indexes the cards and the agents read are fixed.
#pragma once

class AstarPath;

inline constexpr int kLaneGraphIndex = 2;

// Gives `astar` its three grids over the 6 x 1.6 lane centred on the origin.
void SetUpLaneGraphs(AstarPath& astar);
