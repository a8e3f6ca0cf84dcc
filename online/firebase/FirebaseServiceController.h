// The cloud service controller: the one way the game reaches its cloud backend. It checks the
// cloud client's dependencies, fetches and activates remote configuration, and raises the
// remote-config-loaded event once per run however that went; features read remote texts
// through it (the built-in text asset of the key when there is no remote value) and send the
// cloud analytics events through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/events/Action.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudStorage.h"
#include "platform/signin/AppleSignInManager.h"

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
    // The signed-in user's id; "" when signed out.
    std::string UserId() const { return firebaseUser ? firebaseUser->UserId : ""; }
    std::string GetUserID() const { return UserId(); }

    // Sign-in. Each checks the network and the backend first (a notification, nothing else,
    // when either is missing); a provider's failure or cancel is logged and leaves the player
    // signed out. `onSignInComplete` runs after a successful sign-in.
    std::unique_ptr<AppleSignInManager> appleSignInManager;
    void SignInWithGoogle(std::function<void()> onSignInComplete = {});
    void SignInWithFacebook(std::function<void()> onSignInComplete = {});
    void SignInWithApple(std::function<void()> onSignInComplete = {});
    void SignInFirebaseAuth(const CloudCredential& credential,
                            std::function<void()> onSignInComplete = {});
    void InitializeFacebook(std::function<void()> onInitialized);
    // Signs out here and at the providers; the local save is not changed.
    void SignOut(std::function<void()> onComplete = {});

    // Cloud save. After a sign-in: restore silently, ask, or offer the first upload.
    void CheckUserDataInStorage();
    // Downloads and restores the user's save, then reloads; a document that does not read
    // leaves the store as it was.
    void DownloadUserData();
    // Uploads the save over the generation last seen; someone else's newer save opens the
    // conflict popup instead.
    void UploadUserData(bool reloadScene);
    // Uploads a save of default values and empties the local save only once it is stored.
    void StartAfresh();
    // Removes the user's cloud file; `onDone` gets whether it went.
    void DeleteUserData(bool reloadScene, const std::string& userID,
                        std::function<void(bool)> onDone = {});
    // Account deletion: the cloud file first (while signed in), then the sign-out and the
    // local reset, then the reload. A failure keeps both saves.
    void DeleteAccount(std::function<void(bool)> onDone = {});
    // The local save differs from what this device last stored in or read from the cloud for
    // the signed-in user, and is not a fresh save.
    bool HasUnsyncedProgress() const;
    // Stored beside the save, never in it: the cloud file's generation last seen and the
    // SHA-256 of the document last uploaded or restored, per user.
    static std::string GenerationKey(const std::string& uid);
    static std::string SyncedHashKey(const std::string& uid);
    // The SHA-256 of the document of an upload sent and not yet answered (an answer lost on
    // the way leaves it): when the cloud later refuses a save, a cloud file with this hash is
    // this device's own, not another device's.
    static std::string SentHashKey(const std::string& uid);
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
    void Tick() override;

private:
    // True when the network and the backend are there; otherwise tells the player.
    bool CanReachCloud() const;
    void ShowLoading(bool shown) const;
    void Notify(const std::string& term) const;
    StorageReference UserDataReference() const;
    // The generation to upload over: the one stored, else the file's now (0 when none).
    void WithGenerationToUpload(std::function<void(std::optional<int64_t>)> then);
    // Uploads over `generation`. Refused because the cloud's file is newer: when
    // `mayBeOwnUpload` and that file is this device's unanswered earlier upload, saves over its
    // generation; otherwise the conflict popup.
    void Upload(const std::string& document, std::optional<int64_t> generation, bool reloadScene,
                std::function<void(bool)> onStored, bool mayBeOwnUpload = true);
    void RefuseAsConflict(const std::function<void(bool)>& onStored);
    void StoreSynced(const std::string& uid, int64_t generation, const std::string& document) const;
    void ReloadGame() const;
    void ShowConflict();
    void InitializeFirebase();
    void FetchDataAsync();
    void FetchComplete(const CloudVoidTask& fetchTask);
    // Raises the remote-config-loaded event, the first time only.
    void RaiseRemoteConfigLoaded();

    bool isFirebaseReady_ = false;
    bool remoteConfigLoaded_ = false;
};
