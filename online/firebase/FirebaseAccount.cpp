// FirebaseServiceController's sign-in, cloud save, sign-out and account deletion. Tokens stay
// inside the cloud client; nothing here logs one.
#include <nlohmann/json.hpp>

#include "core/data/DataController.h"
#include "core/data/SaveSnapshot.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/KeyValueStore.h"
#include "online/account/CloudSaveConflictPopup.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/RestoreSaveDataPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/signin/AppleSignInManager.h"
#include "platform/signin/FacebookSdk.h"
#include "platform/signin/GoogleSignIn.h"
#include "platform/signin/SignInSettings.h"

namespace {
constexpr const char* kUserDataFolder = "user_data/";

// Keeps two cases apart: nullopt means no generation is recorded for the account, while 0 is a
// recorded answer that the cloud has no file. WithGenerationToUpload asks the cloud only in the
// first case.
std::optional<int64_t> StoredGeneration(const std::string& uid) {
    const std::string key = FirebaseServiceController::GenerationKey(uid);
    if (!KeyValueStore::HasKey(key)) return std::nullopt;
    return StoredValues::GetInt64(key, 0);
}

std::optional<std::string> StoredText(const std::string& key) {
    if (!KeyValueStore::HasKey(key)) return std::nullopt;
    return KeyValueStore::GetString(key);
}

// A failed upload in words a maintainer can act on, with the client's own detail after it.
std::string UploadFailure(const CloudTask<StorageMetadata>& task) {
    if (task.IsCanceled()) return "the save upload was cancelled";
    std::string what;
    switch (task.ErrorCode()) {
        // A failed task with code 0 carries no storage verdict, so the file may or may not have
        // been written. The hash that Upload leaves under SentHashKey is what lets the next save
        // tell.
        case 0:
            what =
                "the services' answer to the save upload was lost or never came, so whether the "
                "cloud stored it is not known (the next save finds out)";
            break;
        case StorageErrorCode::Unauthenticated:
            what = "the services did not accept this device's sign-in for the save upload";
            break;
        case StorageErrorCode::Unauthorized:
            what = "the services refused this account the save file";
            break;
        default:
            what = "the services refused the save upload";
            break;
    }
    return what + " [" + task.ExceptionText() + "]";
}
}  // namespace

// The uid is part of the key, so accounts used in turn on one device keep separate records: uid
// "abc" gives kCloudSavePrefix followed by "Generation_abc". The number under it is the cloud
// file's version this device last knew, and uploads are made conditional on it.
std::string FirebaseServiceController::GenerationKey(const std::string& uid) {
    return std::string(SaveSnapshot::kCloudSavePrefix) + "Generation_" + uid;
}

// Holds the hash of the document that device and cloud last agreed on. StoreSynced writes it after
// an upload, DownloadUserData along with a restore, and HasUnsyncedProgress compares against it.
std::string FirebaseServiceController::SyncedHashKey(const std::string& uid) {
    return std::string(SaveSnapshot::kCloudSavePrefix) + "Synced_Hash_" + uid;
}

// Holds the hash of a document sent but not confirmed. Upload sets it before sending, deletes it
// on success and puts the earlier value back on a generation mismatch; after other failures it
// stays.
std::string FirebaseServiceController::SentHashKey(const std::string& uid) {
    return std::string(SaveSnapshot::kCloudSavePrefix) + "Sent_Hash_" + uid;
}

void FirebaseServiceController::Tick() {
    if (appleSignInManager) appleSignInManager->Update();
}

bool FirebaseServiceController::CanReachCloud() const {
    if (!NetworkReachability::IsReachable(CloudApp::Settings().backendUrl)) {
        if (DataController* data = DataController::Instance())
            Notify(data->noInternetLocalizedString);
        return false;
    }
    return true;
}

// The loading canvas is a plain switch, not a counter: ShowLoading(false) hides it even with
// another request still running. A chained request therefore has to switch it on again after the
// previous answer has switched it off.
void FirebaseServiceController::ShowLoading(bool shown) const {
    DataController* data = DataController::Instance();
    if (data && data->loadingStatusCanvas) data->loadingStatusCanvas->SetActive(shown);
}

void FirebaseServiceController::Notify(const std::string& term) const {
    if (UIController* ui = UIController::CachedInstance()) ui->ShowNotificationBar(term);
}

StorageReference FirebaseServiceController::UserDataReference() const {
    return storageReference.Child(kUserDataFolder + UserId() + ".json");
}

void FirebaseServiceController::ReloadGame() const {
    SceneManager::LoadSceneAsync("Loading");
    if (PopupController* popups = PopupController::Instance()) popups->DisableAllPopup();
}

// ---- Sign-in ----

void FirebaseServiceController::SignInWithGoogle(std::function<void()> onSignInComplete) {
    if (!CanReachCloud()) return;
    if (!IsFirebaseReady()) {
        Notify("Account/ServiceNotReady");
        return;
    }
    GoogleSignIn::SetConfiguration({SignInSettings::Load().webClientId, true, true});
    ShowLoading(true);
    // The answer can arrive after this controller is gone, so the callback asks a Ref for the
    // object again instead of capturing this. The other sign-ins and the save requests do the
    // same.
    Ref<FirebaseServiceController> self(this);
    GoogleSignIn::DefaultInstance().SignIn().ContinueWithOnMainThread(
        [self, onSignInComplete](const CloudTask<GoogleSignInUser>& task) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            if (!task.IsCompletedSuccessfully()) {
                live->ShowLoading(false);
                GoogleSignIn::DefaultInstance().SignOut();
                Log::Error("Google sign in failed: {}",
                           task.IsCanceled() ? "cancelled" : task.ExceptionText());
                return;
            }
            live->SignInFirebaseAuth(GoogleAuthProvider::GetCredential(task.Result().IdToken),
                                     onSignInComplete);
        });
}

// Runs the callback at once when the SDK is already up, otherwise when Init reports back. The
// callback may thus run before this method returns, and it checks IsInitialized itself, as in
// SignInWithFacebook.
void FirebaseServiceController::InitializeFacebook(std::function<void()> onInitialized) {
    FacebookSdk& facebook = FacebookSdk::DefaultInstance();
    if (facebook.IsInitialized()) {
        if (onInitialized) onInitialized();
        return;
    }
    facebook.Init([onInitialized] {
        Log::Info("Facebook SDK initialized");
        if (onInitialized) onInitialized();
    });
}

void FirebaseServiceController::SignInWithFacebook(std::function<void()> onSignInComplete) {
    if (!CanReachCloud()) return;
    if (!IsFirebaseReady()) {
        Notify("Account/ServiceNotReady");
        return;
    }
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    InitializeFacebook([self, onSignInComplete] {
        FirebaseServiceController* live = self.Get();
        if (!live) return;
        FacebookSdk& facebook = FacebookSdk::DefaultInstance();
        if (!facebook.IsInitialized()) {
            live->ShowLoading(false);
            Log::Error("Facebook SDK not initialized.");
            return;
        }
        facebook.LogInWithReadPermissions(
            {"public_profile", "email"}, [self, onSignInComplete](const FacebookLoginResult&) {
                FirebaseServiceController* live = self.Get();
                if (!live) return;
                FacebookSdk& facebook = FacebookSdk::DefaultInstance();
                // The login result passed in is ignored; the SDK's own state decides. The access
                // token is dereferenced below, so this check has to come first.
                if (!facebook.IsLoggedIn()) {
                    live->ShowLoading(false);
                    Log::Error("Facebook sign in canceled.");
                    return;
                }
                live->SignInFirebaseAuth(
                    FacebookAuthProvider::GetCredential(facebook.CurrentAccessToken()->TokenString),
                    onSignInComplete);
            });
    });
}

void FirebaseServiceController::SignInWithApple(std::function<void()> onSignInComplete) {
    if (!CanReachCloud()) return;
    if (!IsFirebaseReady()) {
        Notify("Account/ServiceNotReady");
        return;
    }
    if (!AppleSignInManager::IsSupported()) {
        Log::Error("Sign in with Apple is not supported on this platform.");
        return;
    }
    // Kept as a member because Tick has to find it after this method returns; a later sign-in
    // reuses it.
    if (!appleSignInManager) appleSignInManager = std::make_unique<AppleSignInManager>();
    // Apple gets only the SHA-256 of the nonce and puts it into the identity token; the raw nonce
    // goes to Firebase with that token. Firebase hashes the raw value and compares the two, so
    // both must come from the same string. That is why the callback captures rawNonce.
    std::string rawNonce = Utilities::GenerateRandomString(32);
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    appleSignInManager->LoginWithAppleId(
        {true, true, Utilities::GenerateSHA256NonceFromRawNonce(rawNonce)},
        [self, rawNonce, onSignInComplete](const AppleIdCredential& credential) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            std::string identityToken(credential.IdentityToken.begin(),
                                      credential.IdentityToken.end());
            std::string code(credential.AuthorizationCode.begin(),
                             credential.AuthorizationCode.end());
            live->SignInFirebaseAuth(
                OAuthProvider::GetCredential("apple.com", identityToken, rawNonce, code),
                onSignInComplete);
        },
        [self](const std::string& error) {
            if (FirebaseServiceController* live = self.Get()) live->ShowLoading(false);
            Log::Error("Apple sign in failed: {}", error);
        });
}

// Common last step of the three providers: exchanges their credential for a Firebase user. Callers
// leave the loading canvas on, and it is hidden here once the answer is in, though
// CheckUserDataInStorage may show it again.
void FirebaseServiceController::SignInFirebaseAuth(const CloudCredential& credential,
                                                   std::function<void()> onSignInComplete) {
    if (!firebaseAuth) {
        ShowLoading(false);
        Notify("Account/ServiceNotReady");
        return;
    }
    Ref<FirebaseServiceController> self(this);
    firebaseAuth->SignInWithCredentialAsync(credential)
        .ContinueWithOnMainThread([self, onSignInComplete](const CloudTask<CloudUser>& task) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            live->ShowLoading(false);
            if (!task.IsCompletedSuccessfully()) {
                Log::Error("Firebase Auth sign in failed: {}", task.ExceptionText());
                return;
            }
            live->firebaseUser = task.Result();
            Log::Info("Sign in successful! UID: {}", task.Result().UserId);
            if (DataController* data = DataController::Instance()) {
                live->Notify(data->signInSuccessfullyLocalizedString);
                // The chat shows the player's name as the backend holds it.
                live->firebaseAuth->UpdateDisplayNameAsync(data->NickName())
                    .ContinueWithOnMainThread([](const CloudTask<std::string>& named) {
                        if (!named.IsCompletedSuccessfully())
                            Log::Warning("The profile name was not stored: {}",
                                         named.ExceptionText());
                    });
            }
            // Counted before the check, which reads the count: going from 0 to 1 on a first
            // sign-in makes CheckUserDataInStorage ask the player instead of restoring at once.
            live->SetNumberOfSignedIn(live->NumberOfSignedIn() + 1);
            live->CheckUserDataInStorage();
            if (onSignInComplete) onSignInComplete();
        });
}

// Offline, or without firebaseAuth, it returns early and does not call onComplete. Otherwise the
// user is already cleared when onComplete runs, so anything that needs the uid has to read it
// beforehand.
void FirebaseServiceController::SignOut(std::function<void()> onComplete) {
    if (!CanReachCloud()) return;
    if (!firebaseAuth) return;
    firebaseAuth->SignOut();
    firebaseUser.reset();
    if (GoogleSignIn::Configuration()) GoogleSignIn::DefaultInstance().SignOut();
    if (FacebookSdk::DefaultInstance().IsLoggedIn()) FacebookSdk::DefaultInstance().LogOut();
    if (onComplete) onComplete();
    if (DataController* data = DataController::Instance())
        Notify(data->signOutSuccessfullyLocalizedString);
}

// ---- Cloud save ----

bool FirebaseServiceController::HasUnsyncedProgress() const {
    // Decides whether a restore without asking could lose something. Default values count as
    // nothing to lose; other progress with no recorded hash counts as unsynced, because nothing
    // shows the cloud ever had it. Otherwise the hash of the local JSON must equal the recorded
    // one.
    SerializedPrefs local = SaveSnapshot::Prefs();
    if (SaveSnapshot::IsDefault(local)) return false;
    const std::string key = SyncedHashKey(UserId());
    if (!KeyValueStore::HasKey(key)) return true;
    return KeyValueStore::GetString(key) !=
           Utilities::GenerateSHA256NonceFromRawNonce(local.ToJson());
}

// Generation and hash must describe the same document. With only the hash stored, the next upload
// would go out against an outdated generation; with only the generation, saved progress would look
// unsynced.
void FirebaseServiceController::StoreSynced(const std::string& uid, int64_t generation,
                                            const std::string& document) const {
    StoredValues::SetInt64(GenerationKey(uid), generation);
    KeyValueStore::SetString(SyncedHashKey(uid),
                             Utilities::GenerateSHA256NonceFromRawNonce(document));
}

// Asks for the metadata only, then picks a path: a file found leads to a restore or a question, a
// missing file to the no-data popup, and other failures are just logged. For example, sign-in
// count 2 with a matching hash downloads at once, while count 1, or count 2 with unsynced
// progress, shows the restore popup.
void FirebaseServiceController::CheckUserDataInStorage() {
    if (!CanReachCloud()) return;
    if (!firebaseUser) {
        Log::Error("Can't connect to database.");
        return;
    }
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    const std::string uid = UserId();
    UserDataReference().GetMetadataAsync().ContinueWithOnMainThread(
        [self, uid](const CloudTask<StorageMetadata>& task) {
            FirebaseServiceController* live = self.Get();
            // Drops an answer for an account that is no longer the current one, so its generation
            // and popups do not reach the next user.
            if (!live || live->UserId() != uid) return;
            live->ShowLoading(false);
            PopupController* popups = PopupController::Instance();
            if (task.IsCompletedSuccessfully()) {
                Log::Info("User data file exists");
                // Recorded before the player decides anything. A later upload is checked against
                // the version seen here, so it passes unless the cloud file changes in between.
                StoredValues::SetInt64(GenerationKey(uid), task.Result().Generation);
                // A save of this device that the cloud has not seen is never dropped silently.
                if (live->NumberOfSignedIn() != 1 && !live->HasUnsyncedProgress())
                    live->DownloadUserData();
                else if (popups)
                    popups->ShowPopup(popups->restoreSaveDataPopup);
                return;
            }
            if (task.IsCanceled()) {
                Log::Warning("Task check user data in storage was canceled.");
                return;
            }
            if (task.ErrorCode() == StorageErrorCode::ObjectNotFound) {
                Log::Warning("User data file does not exist");
                // 0 stands for no file: the next upload expects to create one, and is refused if
                // another device has done so meanwhile.
                StoredValues::SetInt64(GenerationKey(uid), 0);
                if (popups)
                    if (NoDataSavedPopup* popup = popups->ShowPopup(popups->noDataSavedPopup))
                        popup->SetStartAfreshOffered(live->NumberOfSignedIn() != 1);
                return;
            }
            Log::Error("Error checking user data file existence: {}", task.ExceptionText());
        });
}

// Replaces the local data with the cloud document and reloads the game. It asks nothing, so
// callers have to settle beforehand that local progress may be lost.
void FirebaseServiceController::DownloadUserData() {
    if (!CanReachCloud()) return;
    if (!firebaseUser) {
        Log::Error("firebaseUser or firebaseUser.UserId is null");
        return;
    }
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    const std::string uid = UserId();
    UserDataReference().GetFileAsync().ContinueWithOnMainThread(
        [self, uid](const CloudTask<StorageFile>& task) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            live->ShowLoading(false);
            if (!task.IsCompletedSuccessfully()) {
                Log::Error("Could not download the user's save: {}", task.ExceptionText());
                return;
            }
            const std::string& document = task.Result().Bytes;
            DataController* data = DataController::Instance();
            // The generation and hash just read go in with the restore, in one transaction.
            std::vector<KeyValueEntry> bookkeeping = {
                {GenerationKey(uid), std::to_string(task.Result().Generation)},
                {SyncedHashKey(uid), Utilities::GenerateSHA256NonceFromRawNonce(document)}};
            if (!data || !data->LoadDataFromJson(document, bookkeeping)) {
                live->Notify("Account/RestoreFailed");
                return;
            }
            live->ReloadGame();
        });
}

// Hands over the generation an upload should be conditional on. A recorded value is passed on at
// once, inside this call; otherwise the cloud is asked, and a missing file becomes 0. nullopt
// means the cloud's state is unknown, and callers must not upload then, since they could overwrite
// a save they never saw.
void FirebaseServiceController::WithGenerationToUpload(
    std::function<void(std::optional<int64_t>)> then) {
    const std::string uid = UserId();
    if (auto stored = StoredGeneration(uid)) return then(stored);
    UserDataReference().GetMetadataAsync().ContinueWithOnMainThread(
        [then](const CloudTask<StorageMetadata>& task) {
            if (task.IsCompletedSuccessfully()) return then(task.Result().Generation);
            if (task.ErrorCode() == StorageErrorCode::ObjectNotFound) return then(0);
            then(std::nullopt);
        });
}

void FirebaseServiceController::UploadUserData(bool reloadScene) {
    if (!CanReachCloud()) return;
    if (!firebaseUser) {
        Log::Error("firebaseUser or firebaseUser.UserId is null");
        return;
    }
    DataController* data = DataController::Instance();
    // Captured before the generation is fetched, so progress made during that wait is not part of
    // this upload.
    std::optional<std::string> document = data ? data->DataToJson() : std::nullopt;
    if (!document) return;
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    WithGenerationToUpload([self, document, reloadScene](std::optional<int64_t> generation) {
        FirebaseServiceController* live = self.Get();
        if (!live) return;
        if (!generation) {
            live->ShowLoading(false);
            Log::Error("Failed to upload file: the cloud file could not be read first");
            return;
        }
        live->Upload(*document, generation, reloadScene, {});
    });
}

// Writes the document only if the cloud file is still at the given generation. A refusal is not a
// conflict yet, since this device's own earlier upload may have moved the generation. Suppose the
// device knows 7 and sends A; the cloud stores it as 8, but the answer is lost. Sending B against
// 7 is refused, the cloud file hashes to A, so 8 is recorded and B is sent again against 8.
void FirebaseServiceController::Upload(const std::string& document,
                                       std::optional<int64_t> generation, bool reloadScene,
                                       std::function<void(bool)> onStored, bool mayBeOwnUpload) {
    Ref<FirebaseServiceController> self(this);
    const std::string uid = UserId();
    // Kept until the answer comes: an upload whose answer is lost may still be in the cloud,
    // and a later refusal must not take this device's own save for another device's.
    const std::string sentKey = SentHashKey(uid);
    // Read before the next line overwrites it: this is the hash of a previous upload whose result
    // was never settled, if there is one.
    const std::optional<std::string> earlierSent = StoredText(sentKey);
    KeyValueStore::SetString(sentKey, Utilities::GenerateSHA256NonceFromRawNonce(document));
    UserDataReference()
        .PutBytesAsync(document, generation)
        .ContinueWithOnMainThread([self, uid, sentKey, earlierSent, document, reloadScene, onStored,
                                   mayBeOwnUpload](const CloudTask<StorageMetadata>& task) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            live->ShowLoading(false);
            if (task.IsCompletedSuccessfully()) {
                Log::Info("File uploaded successfully!");
                KeyValueStore::DeleteKey(sentKey);
                // Has to run before onStored, because StartAfresh's callback reads the new
                // generation back from the store.
                live->StoreSynced(uid, task.Result().Generation, document);
                if (onStored) onStored(true);
                if (DataController* data = DataController::Instance())
                    live->Notify(data->saveDataSuccessfullyLocalizedString);
                if (reloadScene) live->ReloadGame();
                return;
            }
            // A failure other than a mismatch leaves the sent hash in place, since a lost answer
            // may hide a stored file.
            if (task.ErrorCode() != StorageErrorCode::GenerationMismatch) {
                Log::Error("Failed to upload file: {}", UploadFailure(task));
                if (onStored) onStored(false);
                return;
            }
            // Refused: this document is not in the cloud, but the earlier one may be.
            if (earlierSent)
                KeyValueStore::SetString(sentKey, *earlierSent);
            else
                KeyValueStore::DeleteKey(sentKey);
            // The retry below passes mayBeOwnUpload as false, so a second refusal ends as a
            // conflict instead of looping. With no earlier hash there is nothing to match the
            // cloud file against.
            if (!mayBeOwnUpload || !earlierSent) {
                live->RefuseAsConflict(onStored);
                return;
            }
            live->ShowLoading(true);
            live->UserDataReference().GetFileAsync().ContinueWithOnMainThread(
                [self, uid, earlierSent, document, reloadScene,
                 onStored](const CloudTask<StorageFile>& cloud) {
                    FirebaseServiceController* live = self.Get();
                    if (!live) return;
                    live->ShowLoading(false);
                    // Signed out or another account meanwhile: this save is no longer theirs.
                    if (live->UserId() != uid) {
                        if (onStored) onStored(false);
                        return;
                    }
                    // A file that cannot be read is treated as a conflict too: unless the hashes
                    // match, nothing shows that the cloud's save came from this device.
                    if (!cloud.IsCompletedSuccessfully() ||
                        Utilities::GenerateSHA256NonceFromRawNonce(cloud.Result().Bytes) !=
                            *earlierSent) {
                        live->RefuseAsConflict(onStored);
                        return;
                    }
                    // The cloud holds what this device sent last, whose answer never came: its
                    // generation is this device's own, and the save goes on over it.
                    const int64_t own = cloud.Result().Generation;
                    Log::Info(
                        "The cloud save is this device's earlier upload (generation {}); "
                        "saving over it",
                        own);
                    // Stored before the retry, so that if the retry's answer is lost as well, the
                    // next save starts from this generation and not the outdated one.
                    StoredValues::SetInt64(GenerationKey(uid), own);
                    live->ShowLoading(true);
                    live->Upload(document, own, reloadScene, onStored, false);
                });
        });
}

// The callback gets the same false as for other failed uploads; the popup, opened before it runs,
// is what sets a conflict apart.
void FirebaseServiceController::RefuseAsConflict(const std::function<void(bool)>& onStored) {
    Log::Warning("The cloud save changed since this device last read it");
    ShowConflict();
    if (onStored) onStored(false);
}

// Gives up the progress on both sides in a fixed order: defaults go to the cloud, then the local
// data are reset, then the game reloads. If the upload fails, the local save stays as it was.
void FirebaseServiceController::StartAfresh() {
    if (!CanReachCloud()) return;
    if (!firebaseUser) return;
    const std::string document = SaveSnapshot::Defaults().ToJson();
    ShowLoading(true);
    Ref<FirebaseServiceController> self(this);
    const std::string uid = UserId();
    WithGenerationToUpload([self, document, uid](std::optional<int64_t> generation) {
        FirebaseServiceController* live = self.Get();
        if (!live) return;
        if (!generation) {
            live->ShowLoading(false);
            Log::Error("Failed to upload file: the cloud file could not be read first");
            return;
        }
        // reloadScene is false because the callback reloads after the reset; true would start a
        // second reload.
        live->Upload(document, generation, false, [self, document, uid](bool stored) {
            FirebaseServiceController* live = self.Get();
            if (!live || !stored) return;
            // Only now that the fresh save is in the cloud is the local one emptied.
            DataController* data = DataController::Instance();
            if (!data) return;
            // Upload has just run StoreSynced, so this reads the generation of the fresh save. It
            // goes into the reset together with the hash, so the emptied data still match the
            // cloud file on record.
            auto generation = StoredGeneration(uid).value_or(0);
            data->ResetData({{GenerationKey(uid), std::to_string(generation)},
                             {SyncedHashKey(uid), Utilities::GenerateSHA256NonceFromRawNonce(
                                                      SaveSnapshot::Defaults().ToJson())}});
            live->ReloadGame();
        });
    });
}

void FirebaseServiceController::ShowConflict() {
    if (PopupController* popups = PopupController::Instance())
        popups->ShowPopup(popups->cloudSaveConflictPopup);
}

// Leaves the local data and the stored generation and hashes alone. onDone gets false when offline
// or on failure, and it is called even if the controller is gone by then; only the reload needs a
// live one.
void FirebaseServiceController::DeleteUserData(bool reloadScene, const std::string& userID,
                                               std::function<void(bool)> onDone) {
    if (!CanReachCloud()) {
        if (onDone) onDone(false);
        return;
    }
    Ref<FirebaseServiceController> self(this);
    storageReference.Child(kUserDataFolder + userID + ".json")
        .DeleteAsync()
        .ContinueWithOnMainThread([self, reloadScene, onDone](const CloudVoidTask& task) {
            FirebaseServiceController* live = self.Get();
            // A file that is already gone is what deletion wanted.
            bool deleted = task.IsCompletedSuccessfully() ||
                           task.ErrorCode() == StorageErrorCode::ObjectNotFound;
            if (!deleted) Log::Error("Failed to del file: {}", task.ExceptionText());
            if (onDone) onDone(deleted);
            if (deleted && reloadScene && live) live->ReloadGame();
        });
}

// Deletes the cloud file, then signs out, with the local reset in the sign-out's callback. If the
// file cannot be deleted the chain stops there, with the player still signed in and the local data
// untouched. onDone(true) comes before the reload.
void FirebaseServiceController::DeleteAccount(std::function<void(bool)> onDone) {
    if (!CanReachCloud()) {
        if (onDone) onDone(false);
        return;
    }
    const std::string uid = GetUserID();
    // Without a uid the path would come out as "user_data/.json", which belongs to no account.
    if (uid.empty()) {
        if (onDone) onDone(false);
        return;
    }
    Ref<FirebaseServiceController> self(this);
    DeleteUserData(false, uid, [self, onDone](bool deleted) {
        FirebaseServiceController* live = self.Get();
        if (!live || !deleted) {
            if (live) live->Notify("Account/DeleteFailed");
            if (onDone) onDone(false);
            return;
        }
        live->SignOut([] {
            // No generation or hash is handed over here, unlike in StartAfresh: the cloud file
            // they would describe is gone.
            if (DataController* data = DataController::Instance()) data->ResetData();
        });
        if (onDone) onDone(true);
        live->ReloadGame();
    });
}
