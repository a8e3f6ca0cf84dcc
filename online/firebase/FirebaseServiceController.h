// The cloud service controller: the one way the game reaches its cloud backend. It checks the
// cloud client's dependencies, fetches and activates remote configuration, and raises the
// remote-config-loaded event once per run however that went; features read remote texts
// through it (the built-in text asset of the key when there is no remote value) and send the
// cloud analytics events through it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/events/Action.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudStorage.h"

enum class ResourceType;
enum class LevelLogStatus { Start, Win, Lose, Quit };

class FirebaseServiceController : public SingletonPersistent<FirebaseServiceController> {
public:
    // The dependency check's answer; UnavailableOther until it has answered.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    // Raised once per run: when the dependency check fails, or when the fetch has ended and
    // (after a good fetch) the fetched values are active.
    Action<> onFireBaseRemoteConfigLoad;
    // The signed-in user, taken at start-up (a sign-in of an earlier run carries over).
    std::optional<CloudUser> firebaseUser;
    CloudAuth* firebaseAuth = nullptr;
    CloudStorage* storage = nullptr;
    // The root of the project's storage bucket.
    StorageReference storageReference;
    // True once the dependency check reported Available; never set back.
    bool IsFirebaseReady() const { return isFirebaseReady_; }
    // Raised once, right after the start-up initialisation.
    Action<> OnFirebaseReady;

    bool IsSignedIn() const { return firebaseUser.has_value(); }
    // The remote-config-loaded event has been raised in this run.
    bool RemoteConfigLoaded() const { return remoteConfigLoaded_; }

    // The active remote value of `key` when ready and not empty; else the built-in text asset
    // named `resourceName` (or `key`); else "".
    std::string GetRemoteOrResourceText(const std::string& key,
                                        const std::optional<std::string>& resourceName = {}) const;
    // The active remote value read as "true" or "false" (any letter case, blanks around
    // ignored); false when not ready, empty or anything else. Booleans have no built-in text.
    bool GetRemoteBool(const std::string& key) const;

    std::string GetAppUpdateInfor() const;
    std::string GetPlayProgressUnlockConditionData() const;
    std::string GetBattleEnemyWaveData(int timeline, int age) const;
    std::string GetDungeonEnemyWaveData(int dungeonId, int chapter) const;
    std::string GetDeviceId() const;
    std::string GetMailboxData() const;
    std::string GetInterstitialInfoData() const;
    std::string GetEventsUnlockConditionData() const;
    std::string GetMilestoneEventUnlockConditionData() const;
    bool IsOnlineChatEnabled() const;
    bool UseDiscountNoAdsPack() const;
    bool UseOldAdRewardUnitId() const;
    // Keys nothing reads.
    std::string GetBattleSupportCardSelectionData(int timeline, int age) const;
    std::string GetSurvivalEventWaveData() const;
    std::string GetEventsData() const;

    int64_t NumberOfSignedIn() const;
    void SetNumberOfSignedIn(int64_t value);

    // Cloud analytics; each does nothing while the backend is not ready.
    void LogLevelStart(int timeline, int battleId);
    void LogLevelStatus(int timeline, int battleId, LevelLogStatus status);
    void LogFirstWinLevel(int timeline, int battleId, int playCount);
    void LogLevelEnd(int timeline, int battleId);
    void LogShowAdsReward(const std::string& locationOfAdsReward);
    void LogViewedAdsReward(const std::string& locationOfAdsReward);
    void LogResourcesEarned(ResourceType resourceType, int64_t quantity, const std::string& source);
    void LogResourcesSpent(ResourceType resourceType, int64_t quantity, const std::string& source);
    void LogEventFirstInapp(int timeline, int battleId, const std::string& packageId);
    void LogInAppPurchase(int timeline, int battleId, const std::string& namePackageId);

    static std::string EnemyWaveKey(int timeline, int age);
    static std::string DungeonEnemyWaveKey(int dungeonId, int chapter);

protected:
    void OnStarted() override;

private:
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const CloudVoidTask& fetchTask);
    // Raises the remote-config-loaded event, the first time only.
    void RaiseRemoteConfigLoaded();

    bool isFirebaseReady_ = false;
    bool remoteConfigLoaded_ = false;
};
