// The cloud service controller: remote configuration, sign-in, cloud save and cloud analytics.
// Without a cloud backend the service is never ready: remote values fall back to the app's
// built-in text assets and the analytics calls send nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/events/Action.h"

enum class ResourceType;
enum class LevelLogStatus { Start, Win, Lose, Quit };

class FirebaseServiceController : public SingletonPersistent<FirebaseServiceController> {
public:
    // Raised once the remote-configuration fetch has ended, however it ended.
    Action<> onFireBaseRemoteConfigLoad;

    bool IsReady() const { return ready_; }
    bool IsSignedIn() const { return false; }
    bool RemoteConfigLoaded() const { return remoteConfigLoaded_; }

    // The remote value of `key` when the service is ready and the value is not empty; else
    // the built-in text asset named `resourceName` (or `key`); else "".
    std::string GetRemoteOrResourceText(const std::string& key,
                                        const std::optional<std::string>& resourceName = {}) const;
    std::string GetMailboxData() const;
    std::string GetDeviceId() const;
    std::string GetPlayProgressUnlockConditionData() const;
    std::string GetAppUpdateInfor() const;
    std::string GetEventsUnlockConditionData() const;
    std::string GetMilestoneEventUnlockConditionData() const;
    std::string GetBattleEnemyWaveData(int timeline, int age) const;
    std::string GetDungeonEnemyWaveData(int dungeonId, int chapter) const;
    bool IsOnlineChatEnabled() const;
    bool UseDiscountNoAdsPack() const;

    int64_t NumberOfSignedIn() const;
    void SetNumberOfSignedIn(int64_t value);

    void LogLevelStart(int timeline, int battleId);
    void LogLevelEnd(int timeline, int battleId);
    void LogLevelStatus(int timeline, int battleId, LevelLogStatus status);
    void LogFirstWinLevel(int timeline, int battleId, int playCount);
    void LogResourcesEarned(ResourceType type, int64_t quantity, const std::string& source);
    void LogResourcesSpent(ResourceType type, int64_t quantity, const std::string& source);

protected:
    void OnStarted() override;

private:
    // The remote value, when the service is ready and has one.
    std::optional<std::string> RemoteValue(const std::string& key) const;
    bool RemoteBool(const std::string& key) const;

    bool ready_ = false;
    bool remoteConfigLoaded_ = false;
};
