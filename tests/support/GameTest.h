// A booted game for end-to-end tests: an in-memory save, the shipped content, the scenes
// registered, and helpers to run the start-up into "Game".
#pragma once

#include <cstdlib>

#include "core/content/GameContent.h"
#include "core/tutorial/StoryPanel.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialContent.h"
#include "core/unlock/UnlockCondition.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/content/Content.h"
#include "engine/localization/Localization.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"
#include "game/scenes/GameScenes.h"
#include "online/max/TovraMaxCounterLog.h"
#include "online/max/TovraMaxInitialization.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "platform/cloud/CloudApp.h"
#include "support/EngineTest.h"

class GameTest : public EngineTest {
protected:
    // Booted games start from a save past the onboarding (every tutorial completed, the story
    // told, every feature's unlock panel shown, and the one-time speed offer and rating prompt
    // that follow two of the tutorials already seen), so that flows about something else are
    // not stopped by a dialog. The tests of the tutorials themselves turn this off in their
    // fixture's constructor; a test of those prompts clears their keys.
    bool startPastOnboarding = true;

    // Writes that save's flags into the open store.
    static void MarkOnboardingDone() {
        for (const std::string& id : TutorialContent::Ids())
            KeyValueStore::SetInt(Tutorial::CompletedKey(id), 1);
        StoryPanel::SetStoryShow(true);
        KeyValueStore::SetInt("Showed_X2_Speed_Popup", 1);
        KeyValueStore::SetInt("Showed_App_Rating_Popup", 1);
        for (UnlockCondition* condition : UnlockConditionContent::ShowPanelConditions())
            if (condition) condition->SetUnlockPanelShowed(true);
    }

    void SetUp() override {
        EngineTest::SetUp();
        // Booted games in tests keep the device clock: no world-time service is asked.
        setenv("LANE_BATTLE_WORLD_TIME_URL", "", 1);
        // Nor a cloud backend, unless a test points the cloud client at one.
        setenv("LANE_BATTLE_CLOUD_URL", "", 1);
        CloudApp::Reset();
        // Nor an ad or attribution service; their stand-ins and the mediation glue start afresh.
        setenv("LANE_BATTLE_ADS_URL", "", 1);
        setenv("LANE_BATTLE_ATTRIBUTION_URL", "", 1);
        AdMediation::ResetForTests();
        Attribution::ResetForTests();
        TovraMaxInitialization::ResetForTests();
        TovraMaxCounterLog::ResetForTests();
        Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
        KeyValueStore::OpenInMemory();
        Localization::Clear();
        Localization::LoadAll();
        ASSERT_TRUE(GameContentLoader::Load());
        GameScenes::Register();
        if (startPastOnboarding) MarkOnboardingDone();
    }
    void TearDown() override {
        EngineTest::TearDown();
        KeyValueStore::Close();
    }
    // Loads "Loading" and runs frames until "Game" is active (or `limit` seconds passed).
    bool BootToGame(double limit = 10.0) {
        if (!SceneManager::LoadScene("Loading")) return false;
        for (double t = 0; t < limit; t += kFrame) {
            Engine::Step(kFrame);
            if (SceneManager::ActiveScene()->Name() == "Game") return true;
        }
        return false;
    }
};
