// The SDK sample scenes, built by code: "MainSampleScene" (the hub), "LeaderBoardScene",
// "SampleAdsScene", "TestNotification", and one scene per test component ("TovraSample",
// "TovraDurationSample", "Test", "TestEventBatch", "TestSetting") with buttons for its
// handlers.
#pragma once

#include <string>
#include <vector>

class SampleScenes {
public:
    static void Register();
    static std::vector<std::string> Names();
};
