#include "sdk_samples/LeaderboardController.h"

#include <charconv>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraLeaderboard.h"

void LeaderboardController::OnCreated() {
    Ref<LeaderboardController> self(this);
    if (btnUpdateScore)
        btnUpdateScore->onClick.Add([self] {
            if (self) self->UpdateScore();
        });
    if (btnReload)
        btnReload->onClick.Add([self] {
            if (self) self->LoadLeaderBoard();
        });
}

void LeaderboardController::OnStarted() {
    StartRoutine(WaitForLogin());
}

Routine LeaderboardController::WaitForLogin() {
    while (true) {
        TovraBehaviour* sdk = TovraBehaviour::GetInstance();
        if (sdk && sdk->IsLoggedIn()) break;
        co_await NextFrame();
    }
    LoadLeaderBoard();
}

void LeaderboardController::LoadLeaderBoard() {
    if (txtLeaderboard) txtLeaderboard->SetText("");
    Ref<LeaderboardController> self(this);
    TovraLeaderboard::GetLeaderBoardGlobal(
        [self](const LeaderboardInfo& info) {
            if (!self || !self->txtLeaderboard) return;
            std::string lines;
            for (const LeaderboardItem& row : info.leaderboard)
                lines += row.userName + " - " + std::to_string(row.score) + "\n";
            self->txtLeaderboard->SetText(lines);
        },
        nullptr);
}

void LeaderboardController::UpdateScore() {
    if (!inputScore) return;
    const std::string& text = inputScore->GetText();
    int64_t score = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Log::Warning("leaderboard sample: \"{}\" is not a whole number; nothing sent", text);
        return;
    }
    Ref<LeaderboardController> self(this);
    TovraLeaderboard::UpdateScore(
        score,
        [self] {
            if (self) self->LoadLeaderBoard();
        },
        nullptr);
}
