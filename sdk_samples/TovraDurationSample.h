// Task timing from the keyboard: S starts "quest_1", C marks it can-be-done and logs its
// seconds, E ends it (its seconds are 0 afterwards).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

class TovraDurationSample : public Behaviour {
public:
    std::string currentLevel = "1";
    std::vector<std::string> taskNames = {"quest_1", "quest_2", "quest_3"};
    int taskIndex = 0;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Tick() override;
    void OnAppPaused(bool paused) override;

private:
    Routine WaitForLogin();
};
