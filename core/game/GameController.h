// The main scene's controller: the one-time grant for older saves, the home music and the
// first time scale.
#pragma once

#include <functional>
#include <string>

#include "core/base/Singleton.h"

class GameController : public Singleton<GameController> {
public:
    std::string homeMusic;

    // Loads "Game" again at once, without the fade.
    void ResetGame();
    // Runs `action` after `seconds` of game time.
    void WaitForSeconds(float seconds, std::function<void()> action);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void GrantEarlierTimelinesChestRewards();
    Routine WaitThenRun(float seconds, std::function<void()> action);
};
