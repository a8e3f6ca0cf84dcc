/*
 * Passes the stages of a battle to Firebase and to the level log of the SDK, then to the listeners
 * of onLogged. Either service may be absent: its calls are skipped, and the listeners are told all
 * the same.
 */
#include "battle/screen/BattleAnalytics.h"

#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
void Report(BattleAnalyticsCall call) {
    BattleAnalytics::onLogged().Invoke(call);
}
}  // namespace

// The function-local static is made on first use, so listeners may subscribe during start-up in
// any order, and they share one list for the whole run.
Action<const BattleAnalyticsCall&>& BattleAnalytics::onLogged() {
    static Action<const BattleAnalyticsCall&> action;
    return action;
}

// Listeners get two reports, one per Firebase call; the SDK's calls are not reported one by one.
void BattleAnalytics::LevelStart(int timeline, int battleId) {
    if (auto* firebase = FirebaseServiceController::Instance()) {
        firebase->LogLevelStart(timeline, battleId);
        firebase->LogLevelStatus(timeline, battleId, LevelLogStatus::Start);
    }
    if (auto* tovra = TovraController::Instance()) {
        tovra->LevelLog(timeline, battleId, LevelTrackingStatus::start);
        tovra->AdjustLogStartLevel_0_0(timeline, battleId);
        tovra->AdjustLogStartLevel_0_6(timeline, battleId);
        tovra->AdjustLogStartLevel_1_5(timeline, battleId);
    }
    Report({"level_start", timeline, battleId, "", 0});
    Report({"track_level", timeline, battleId, "Start", 0});
}

// A loss sends the status alone; the additional win event goes out just for a win.
void BattleAnalytics::LevelFinish(int timeline, int battleId, bool won) {
    if (auto* firebase = FirebaseServiceController::Instance())
        firebase->LogLevelStatus(timeline, battleId,
                                 won ? LevelLogStatus::Win : LevelLogStatus::Lose);
    if (auto* tovra = TovraController::Instance()) {
        tovra->LevelLog(timeline, battleId,
                        won ? LevelTrackingStatus::win : LevelTrackingStatus::lose);
        if (won) tovra->AdjustLogWinLevel_0_1(timeline, battleId);
    }
    Report({"track_level", timeline, battleId, won ? "Win" : "Lose", 0});
}

// Goes to Firebase but not to the SDK, as does LevelEnd.
void BattleAnalytics::FirstWin(int timeline, int battleId, int playCount) {
    if (auto* firebase = FirebaseServiceController::Instance())
        firebase->LogFirstWinLevel(timeline, battleId, playCount);
    Report({"first_win", timeline, battleId, "", playCount});
}

void BattleAnalytics::LevelEnd(int timeline, int battleId) {
    if (auto* firebase = FirebaseServiceController::Instance())
        firebase->LogLevelEnd(timeline, battleId);
    Report({"level_end", timeline, battleId, "", 0});
}
