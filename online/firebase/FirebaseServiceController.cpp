#include "online/firebase/FirebaseServiceController.h"

#include "core/data/StoredValues.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

void FirebaseServiceController::OnStarted() {
    if (!IsTheInstance()) return;
    // No cloud backend is linked into this build, so the dependency check fails at once; the
    // listeners still run so that the game loads its built-in data.
    Log::Info("cloud service unavailable; using the built-in remote-configuration texts");
    ready_ = false;
    remoteConfigLoaded_ = true;
    onFireBaseRemoteConfigLoad.Invoke();
}

std::optional<std::string> FirebaseServiceController::RemoteValue(const std::string&) const {
    return std::nullopt;
}

std::string FirebaseServiceController::GetRemoteOrResourceText(
    const std::string& key, const std::optional<std::string>& resourceName) const {
    if (ready_)
        if (auto remote = RemoteValue(key); remote && !remote->empty()) return *remote;
    const std::string& name = resourceName ? *resourceName : key;
    // Asset names are keys of our own, but keep them to one file name all the same.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        return "";
    std::string file = "remote/" + name + ".txt";
    if (!std::filesystem::exists(Content::Root() / file)) return "";
    return Content::ReadText(file).value_or("");
}

std::string FirebaseServiceController::GetMailboxData() const {
    return GetRemoteOrResourceText("mail_box_and_gift_code_data");
}
std::string FirebaseServiceController::GetDeviceId() const {
    return GetRemoteOrResourceText("deviceid_data");
}
std::string FirebaseServiceController::GetPlayProgressUnlockConditionData() const {
    return GetRemoteOrResourceText("play_progress_unlock_condition_data");
}
std::string FirebaseServiceController::GetAppUpdateInfor() const {
    return GetRemoteOrResourceText("app_update_infor");
}
std::string FirebaseServiceController::GetEventsUnlockConditionData() const {
    return GetRemoteOrResourceText("events_unlock_condition_data");
}
std::string FirebaseServiceController::GetMilestoneEventUnlockConditionData() const {
    return GetRemoteOrResourceText("milestone_event_unlock_condition_data");
}
std::string FirebaseServiceController::GetBattleEnemyWaveData(int timeline, int age) const {
    return GetRemoteOrResourceText("timeline_" + std::to_string(timeline) + "_age_" +
                                   std::to_string(age) + "_enemy_wave_data");
}
std::string FirebaseServiceController::GetDungeonEnemyWaveData(int dungeonId, int chapter) const {
    return GetRemoteOrResourceText("dungeon_" + std::to_string(dungeonId) + "_chapter_" +
                                   std::to_string(chapter) + "_enemy_wave_data");
}

bool FirebaseServiceController::RemoteBool(const std::string& key) const {
    if (!ready_) return false;
    auto value = RemoteValue(key);
    if (!value) return false;
    if (*value == "true" || *value == "True" || *value == "1") return true;
    return false;
}

bool FirebaseServiceController::IsOnlineChatEnabled() const {
    return RemoteBool("enable_online_chat_btn");
}
bool FirebaseServiceController::UseDiscountNoAdsPack() const {
    return RemoteBool("use_discount_no_ads_pack");
}

int64_t FirebaseServiceController::NumberOfSignedIn() const {
    return StoredValues::GetInt64("Number_Of_Signed_In", 0);
}
void FirebaseServiceController::SetNumberOfSignedIn(int64_t value) {
    StoredValues::SetInt64("Number_Of_Signed_In", value);
}

// The cloud analytics send nothing while the service is not ready, which is always in this
// build; they never change game state.
void FirebaseServiceController::LogLevelStart(int, int) {}
void FirebaseServiceController::LogLevelEnd(int, int) {}
void FirebaseServiceController::LogLevelStatus(int, int, LevelLogStatus) {}
void FirebaseServiceController::LogFirstWinLevel(int, int, int) {}
void FirebaseServiceController::LogResourcesEarned(ResourceType, int64_t, const std::string&) {}
void FirebaseServiceController::LogResourcesSpent(ResourceType, int64_t, const std::string&) {}
