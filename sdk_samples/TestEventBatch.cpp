/*
 * Tries the SDK's login and event sending from an emptied store. Login applies the environment
 * from the fetched config before it calls Init.
 */
#include "sdk_samples/TestEventBatch.h"

#include "engine/store/KeyValueStore.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraBehaviour.h"

void TestEventBatch::OnStarted() {
    KeyValueStore::DeleteAll();
}

void TestEventBatch::Login() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    sdk->GetConfig([](const ConfigResponse& config) {
        // Looked up again because the instance may have gone while the config was being fetched.
        TovraBehaviour* current = TovraBehaviour::GetInstance();
        if (!current) return;
        current->SetEnvironment(config.environment);
        current->Init();
    });
}

void TestEventBatch::SendEvent() {
    TovraAnalytics::LevelLog("1_1_1", LevelTrackingStatus::start, "A", "2", "");
    TovraAnalytics::LevelLog("1_1_1", LevelTrackingStatus::win, "A", "2", "");
}
