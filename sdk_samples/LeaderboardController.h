// The leaderboard sample: once logged in it shows the global board, one "name - score" line
// per row; its field sends a new score and reloads the board.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Button;
class InputField;
class Text;

class LeaderboardController : public Behaviour {
public:
    Ref<Text> txtLeaderboard;
    Ref<InputField> inputScore;
    Ref<Button> btnUpdateScore, btnReload;

    void LoadLeaderBoard();
    // Sends the field's whole number; text that is not one sends nothing.
    void UpdateScore();

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Routine WaitForLogin();
};
