// The level analytics of a campaign battle, sent to the cloud analytics and to the game-services
// SDK's level log in the order the game sends them. Each call is also reported to the
// listeners of `onLogged`, so that a debug overlay or a test can follow the flow.
#pragma once

#include <string>

#include "engine/events/Action.h"

struct BattleAnalyticsCall {
    // "level_start", "track_level", "first_win" or "level_end".
    std::string event;
    int timeline = 0;
    int battleId = 0;
    // For "track_level": "Start", "Win", "Lose" or "Quit".
    std::string status;
    // For "first_win": the endings of the battle before its first win.
    int value = 0;
};

class BattleAnalytics {
public:
    // The battle starts: the cloud level start, "track_level" Start and the SDK's level start.
    static void LevelStart(int timeline, int battleId);
    // The battle ends: "track_level" Win or Lose and the SDK's level end.
    static void LevelFinish(int timeline, int battleId, bool won);
    // The first win of a battle, with how often it ended before.
    static void FirstWin(int timeline, int battleId, int playCount);
    // The reward is collected: the cloud level end.
    static void LevelEnd(int timeline, int battleId);

    static Action<const BattleAnalyticsCall&>& onLogged();
};
