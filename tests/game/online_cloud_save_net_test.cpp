// What follows a sign-in, by branch (first or later sign-in, a cloud save or none, local
// progress the cloud has or has not seen), and the cloud save's conflicts and the account's
// deletion, against the services' backend: the keys, the cloud's bytes and the reloads.
#include "core/data/SaveSnapshot.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "flow_fixture.h"
#include "online/account/CloudSaveConflictPopup.h"
#include "online/account/DeleteAccountPopup.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/RestoreSaveDataPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/signin/AccountChooser.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

// Plays the game against a local backend. The game signs in and saves through its own controller,
// while the helpers below reach the same account over plain HTTP, as a second device would. The
// cloud file's generation is the main witness: 0 is no file, and each stored save adds one.
class CloudSaveTest : public FlowTest {
protected:
    // The backend has to run before Boot, since the controller looks for the services as it
    // starts. Waiting for the remote config lets the start-up finish before a test begins to sign
    // in.
    void SetUp() override {
        FlowTest::SetUp();
        // Each sign-in takes the first account without the picker.
        setenv("LANE_BATTLE_TEST_ACCOUNT", "player1@player.test", 1);
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil(
            [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
        Frames(2);
    }
    // The database and auth clients go before the server they talk to.
    void TearDown() override {
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        CloudDatabase::ResetDefaultInstance();
        CloudAuth::ResetDefaultInstance();
        backend.reset();
        FlowTest::TearDown();
    }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }
    // Returns as soon as the account is signed in. What follows, a popup or a restore, comes in
    // later frames, so the tests wait for it themselves. A failed ASSERT in a helper leaves the
    // helper, not the test.
    void SignIn() {
        Firebase()->SignInWithGoogle();
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
    }
    void SignOut() {
        Firebase()->SignOut();
        Frames(2);
    }
    // Signs in to the same account directly at the backend, past the game, and returns the reply
    // with the user id and a token for the storage requests.
    json Session() {
        return backend->PostJson(
            "/cloud/v1/auth/idp",
            {{"provider", "google"},
             {"token", backend->ProviderToken("google", "player1@player.test")}});
    }
    // The "%2F" is an encoded slash. It keeps "user_data/<uid>.json" together as one object name
    // instead of two path segments.
    std::string ObjectPath(const json& session) {
        return "/cloud/v1/storage/lane-battle.appspot.com/o/user_data%2F" +
               session.value("uid", "") + ".json";
    }
    // The account's cloud file as another device sees it: bytes and generation.
    std::pair<std::string, int64_t> CloudFile() {
        json s = Session();
        auto r = backend->Raw()->Get(
            ObjectPath(s).c_str(),
            httplib::Headers{{"Authorization", "Bearer " + s.value("idToken", "")}});
        // A missing file and a failed request both give an empty text and generation 0.
        if (!r || r->status != 200) return {"", 0};
        return {r->body, std::stoll(r->get_header_value("X-Generation"))};
    }
    // Another device saves `battle` as the account's progress.
    void SaveElsewhere(int battle) {
        json s = Session();
        json doc = json::parse(SaveSnapshot::Defaults().ToJson());
        // The snapshot keeps its integers as a list of key and value pairs, so the entry has to be
        // searched for. The rest of the document stays at the defaults.
        for (auto& e : doc["IntegerPrefs"])
            if (e["Key"] == "Current_Battle_Index") e["Value"] = battle;
        // The request names no generation it expects, so it replaces whatever is stored. This is
        // how a test moves the cloud ahead of what the game knows.
        auto r = backend->Raw()->Put(
            ObjectPath(s).c_str(),
            httplib::Headers{{"Authorization", "Bearer " + s.value("idToken", "")}}, doc.dump(4),
            "application/octet-stream");
        ASSERT_TRUE(r && r->status == 200) << (r ? r->body : "no reply");
    }
    void Fault(const std::string& path, const std::string& method = "") {
        // The count of 1 makes the fault pass: one request below the path gets the 503 and the
        // next goes through. The tests rely on this when they try the same action again, and when
        // they read the cloud file after the failure.
        json fault = {{"path", path}, {"status", 503}, {"count", 1}};
        ASSERT_EQ(backend->Raw()->Post("/__admin/faults", fault.dump(), "application/json")->status,
                  200);
        (void)method;
    }
    // The services handle the next request below `path`, then drop its answer.
    void LoseAnswer(const std::string& path) {
        // Because the drop comes after the handling, the save is stored and the generation rises
        // while the game sees a failure. With a 503 from Fault nothing is stored.
        json fault = {{"path", path}, {"drop", true}, {"afterHandling", true}, {"count", 1}};
        ASSERT_EQ(backend->Raw()->Post("/__admin/faults", fault.dump(), "application/json")->status,
                  200);
    }
    // Tells that a save or restore was recorded for this account at some time. The key stays once
    // written, so it does not show that the latest local progress is in the cloud.
    bool Synced() {
        return KeyValueStore::HasKey(
            FirebaseServiceController::SyncedHashKey(Firebase()->UserId()));
    }
    // A first sign-in that saves this device's progress.
    void FirstSignInAndSave() {
        // The account must have no cloud file yet, otherwise the restore question comes instead of
        // this popup. Afterwards the cloud holds generation 1.
        SignIn();
        ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr);
        ASSERT_TRUE(Click("YesButton"));
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Synced(); }));
    }
    std::unique_ptr<CloudTestBackend> backend;
};

TEST_F(CloudSaveTest, AFirstSignInWithACloudSaveAsksAndOverwriteKeepsThisDevice) {
    // The other device's save is generation 1, so the overwrite below makes it 2.
    SaveElsewhere(2);
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    SignIn();
    ASSERT_NE(WaitForPopup<RestoreSaveDataPopup>(), nullptr);
    // The screen's pointer serves as a mark: a scene reload creates a new screen, so an equal
    // pointer afterwards means that none took place.
    BattleState* before = Screen();
    ASSERT_TRUE(Click("OverwriteButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Synced(); }));
    auto [bytes, generation] = CloudFile();
    EXPECT_EQ(generation, 2);
    // Compared byte for byte, so the upload has to be the very text the local snapshot gives now.
    EXPECT_EQ(bytes, SaveSnapshot::Prefs().ToJson());
    EXPECT_EQ(Screen(), before) << "no reload";
}

TEST_F(CloudSaveTest, ALaterSignInRestoresSilentlyOnlyWhenNothingLocalIsUnsynced) {
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    FirstSignInAndSave();
    SignOut();
    SaveElsewhere(2);
    // Nothing changed here since the save: the cloud's progress comes in without a question.
    BattleState* before = Screen();
    // The screen was noted before this call because the restore asks nothing and may reload at any
    // frame after the sign-in.
    SignIn();
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 2);
    EXPECT_EQ(Firebase()->NumberOfSignedIn(), 2) << "the restore keeps the sign-in count";
    // The restore keeps what it read: the generation and the hash of the bytes downloaded.
    auto [bytes, generation] = CloudFile();
    // The next save is checked against this generation. If the restore left the old one in place,
    // the device's own next upload would look like a conflict.
    EXPECT_EQ(
        StoredValues::GetInt64(FirebaseServiceController::GenerationKey(Firebase()->UserId())),
        generation);
    EXPECT_EQ(
        KeyValueStore::GetString(FirebaseServiceController::SyncedHashKey(Firebase()->UserId())),
        Utilities::GenerateSHA256NonceFromRawNonce(bytes));

    // Progress made here and not saved is never dropped silently: the question comes.
    SignOut();
    // Changed after the restore, so the local progress no longer matches the hash stored with it.
    // That difference is what brings up the question.
    KeyValueStore::SetString("Coins", "99");
    SignIn();
    ASSERT_NE(WaitForPopup<RestoreSaveDataPopup>(), nullptr);
    EXPECT_EQ(KeyValueStore::GetString("Coins"), "99");
}

TEST_F(CloudSaveTest, ALaterSignInWithoutACloudSaveOffersAFreshStartThatUploadsFirst) {
    KeyValueStore::SetInt("Current_Battle_Index", 2);
    SignIn();
    ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr);
    // Declining leaves the account signed in without a cloud file and keeps the local progress at
    // battle 2.
    ASSERT_TRUE(Click("NoButton"));
    RunSeconds(0.5);
    SignOut();
    // The second sign-in finds no file either. Taking the empty cloud as the truth here would wipe
    // the device.
    SignIn();
    ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr) << "no silent wipe";
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 2);

    // The fresh save's upload fails: nothing local is lost.
    Fault("/cloud/v1/storage");
    // The fresh save is uploaded before the local data is reset, so the 503 stops the whole step
    // and battle 2 remains.
    ASSERT_TRUE(Click("StartAfreshButton"));
    RunSeconds(1.5);
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 2);
    // The fault was used up by the game's upload, so this request gets through, and 0 means that
    // no file was stored.
    EXPECT_EQ(CloudFile().second, 0);

    SignOut();
    SignIn();
    ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr);
    BattleState* before = Screen();
    ASSERT_TRUE(Click("StartAfreshButton"));
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 0);
    // The reset takes the battle back to 0 but keeps the count of sign-ins: one before the "No",
    // one before the failed upload and this third one.
    EXPECT_EQ(StoredValues::GetInt64("Number_Of_Signed_In"), 3);
    EXPECT_EQ(CloudFile().first, SaveSnapshot::Defaults().ToJson());
    EXPECT_TRUE(Synced());
}

TEST_F(CloudSaveTest, ANewerSaveElsewhereIsAConflictAndEitherSideCanBeKept) {
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    FirstSignInAndSave();
    SaveElsewhere(2);
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    // The device still knows generation 1 while the cloud is at 2, so the save is refused and the
    // player is asked.
    Firebase()->UploadUserData(false);
    auto* conflict = WaitForPopup<CloudSaveConflictPopup>();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(CloudFile().second, 2) << "the other device's save was not overwritten";
    // The cloud side shows "..." until its save has been downloaded, so the text can't be checked
    // as soon as the popup opens.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return conflict->cloudText->text != "..."; }));
    // The last number shown is the stored index plus one: the cloud's index 2 reads "1-1-3" and
    // this device's 1 reads "1-1-2".
    EXPECT_NE(conflict->cloudText->text.find("Battle 1-1-3"), std::string::npos);
    EXPECT_NE(conflict->deviceText->text.find("Battle 1-1-2"), std::string::npos);
    // A Ref turns false once its object is destroyed. The plain pointer would dangle and could not
    // tell.
    Ref<CloudSaveConflictPopup> first(conflict);
    ASSERT_TRUE(Click("KeepDeviceButton"));
    // Keeping this device's save writes over the other one: generation 2 becomes 3.
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return CloudFile().second == 3; }));
    EXPECT_EQ(CloudFile().first, SaveSnapshot::Prefs().ToJson());
    // The closed popup goes before the next conflict is looked for, so that it is not found.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return !first; }));

    // A second round, now for the other answer. This save is generation 4 while the device knows
    // 3.
    SaveElsewhere(2);
    Firebase()->UploadUserData(false);
    ASSERT_NE(WaitForPopup<CloudSaveConflictPopup>(), nullptr);
    RunSeconds(0.5);
    BattleState* before = Screen();
    ASSERT_TRUE(Click("KeepCloudButton"));
    // Keeping the cloud's save changes the local progress, so the scene reloads, unlike after
    // keeping the device's.
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 2);
}

TEST_F(CloudSaveTest, AnUploadWhoseAnswerIsLostIsThisDevicesOwnNotAConflict) {
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    FirstSignInAndSave();
    const std::string generationKey =
        FirebaseServiceController::GenerationKey(Firebase()->UserId());
    const std::string syncedKey = FirebaseServiceController::SyncedHashKey(Firebase()->UserId());
    const std::string syncedBefore = KeyValueStore::GetString(syncedKey);

    // The services store the save, but its answer never reaches the game.
    LoseAnswer("/cloud/v1/storage/lane-battle.appspot.com/o/");
    KeyValueStore::SetInt("Current_Battle_Index", 2);
    // Taken before the upload so that the bytes found in the cloud can be compared with what was
    // sent.
    const std::string lost = SaveSnapshot::Prefs().ToJson();
    // The test waits for one more error than there was, so an earlier line can't be mistaken for
    // this one.
    const size_t errorsBefore = errors.size();
    Firebase()->UploadUserData(false);
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return errors.size() > errorsBefore; }));
    EXPECT_NE(errors.back().find("the services' answer to the save upload was lost"),
              std::string::npos)
        << errors.back();
    EXPECT_EQ(CloudFile(), std::make_pair(lost, int64_t{2}));
    EXPECT_EQ(StoredValues::GetInt64(generationKey), 1) << "the game never heard of generation 2";
    EXPECT_EQ(KeyValueStore::GetString(syncedKey), syncedBefore)
        << "an unanswered upload is not recorded as synced";

    // The next save is refused over generation 1, finds its own lost save there and goes on.
    KeyValueStore::SetInt("Current_Battle_Index", 3);
    Firebase()->UploadUserData(false);
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return CloudFile().second == 3; }));
    // A separate wait from the one above: the cloud has generation 3 as soon as it stores the
    // save, the game only once the answer has arrived.
    ASSERT_TRUE(
        CloudTestBackend::StepUntil([&] { return StoredValues::GetInt64(generationKey) == 3; }));
    // Gives a wrongly raised conflict time to appear before the check that there is none.
    RunSeconds(0.5);
    EXPECT_EQ(FindObjectOfType<CloudSaveConflictPopup>(), nullptr);
    EXPECT_EQ(CloudFile().first, SaveSnapshot::Prefs().ToJson());
    EXPECT_EQ(KeyValueStore::GetString(syncedKey),
              Utilities::GenerateSHA256NonceFromRawNonce(CloudFile().first));
    // The hash of a sent save matters while its answer is outstanding. Once an upload is confirmed
    // it must be gone, or a later file could be measured against an outdated one.
    EXPECT_FALSE(
        KeyValueStore::HasKey(FirebaseServiceController::SentHashKey(Firebase()->UserId())));

    // Another device's save after a lost answer is still a conflict, and nothing is overwritten.
    LoseAnswer("/cloud/v1/storage/lane-battle.appspot.com/o/");
    KeyValueStore::SetInt("Current_Battle_Index", 4);
    Firebase()->UploadUserData(false);
    // The cloud is at 4 with this device's save, but the device still knows 3, the same position
    // as after the first lost answer.
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return CloudFile().second == 4; }));
    RunSeconds(0.5);
    // Now the newest file, generation 5, holds other bytes than those this device sent, so it
    // can't be taken for the lost save.
    SaveElsewhere(5);
    Firebase()->UploadUserData(false);
    ASSERT_NE(WaitForPopup<CloudSaveConflictPopup>(), nullptr);
    EXPECT_EQ(CloudFile().second, 5);
    // A refused save must leave the known generation alone. Moving it to 5 would let the next
    // upload replace the other device's save without a question.
    EXPECT_EQ(StoredValues::GetInt64(generationKey), 3);
}

TEST_F(CloudSaveTest, DeletionNeedsTheKeywordRemovesTheCloudFileFirstAndAFaultKeepsBoth) {
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    FirstSignInAndSave();
    auto open = [&] {
        PopupController::Instance()->ShowPopup(PopupController::Instance()->deleteAccountPopup);
        auto* popup = WaitForPopup<DeleteAccountPopup>();
        // EXPECT instead of ASSERT, because a failed ASSERT returns without a value and this
        // lambda returns the popup.
        EXPECT_NE(popup, nullptr);
        return popup;
    };
    DeleteAccountPopup* popup = open();
    // The keyword's case counts: "confirm" does nothing, "CONFIRM" starts the deletion.
    popup->deleteKeywordInputField->SetText("confirm");
    ASSERT_TRUE(Click("YesButton"));
    RunSeconds(1);
    EXPECT_TRUE(Firebase()->IsSignedIn());
    EXPECT_EQ(CloudFile().second, 1);

    // Fails the removal of the cloud file, the first step. The account must then stay too, since
    // without it the player could no longer reach the file that is left.
    Fault("/cloud/v1/storage");
    popup->deleteKeywordInputField->SetText("CONFIRM");
    ASSERT_TRUE(Click("YesButton"));
    RunSeconds(1.5);
    EXPECT_TRUE(Firebase()->IsSignedIn()) << "a failed deletion keeps the account";
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 1);
    EXPECT_EQ(CloudFile().second, 1);

    BattleState* before = Screen();
    // The same popup is still open with the keyword in it, and the fault is spent, so a second
    // click is enough to go through with the deletion.
    ASSERT_TRUE(Click("YesButton"));
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_FALSE(Firebase()->IsSignedIn());
    EXPECT_EQ(Firebase()->UserId(), "");
    EXPECT_EQ(CloudFile().second, 0);
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 0);
    // The reset clears the progress but keeps the number of sign-ins, here the single one.
    EXPECT_EQ(StoredValues::GetInt64("Number_Of_Signed_In"), 1);
}

TEST_F(CloudSaveTest, DeletingAnAccountWithoutACloudSaveStillSignsOutAndResets) {
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    SignIn();
    ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr);
    // Leaves the account without a cloud file, so the deletion finds nothing to remove. That has
    // to count as done and not as a failure that keeps the account.
    ASSERT_TRUE(Click("NoButton"));
    RunSeconds(0.5);
    PopupController::Instance()->ShowPopup(PopupController::Instance()->deleteAccountPopup);
    auto* popup = WaitForPopup<DeleteAccountPopup>();
    ASSERT_NE(popup, nullptr);
    popup->deleteKeywordInputField->SetText("CONFIRM");
    BattleState* before = Screen();
    ASSERT_TRUE(Click("YesButton"));
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_FALSE(Firebase()->IsSignedIn());
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 0);
}

TEST_F(CloudSaveTest, WithoutTheBackendThereIsNoSignIn) {
    // SetUp has already started the game with a backend, so the address is cleared and the game
    // restarted for the controller to come up without one.
    CloudTestBackend::PointAt("");
    Restart();
    Boot();
    Frames(5);
    ASSERT_FALSE(Firebase()->IsFirebaseReady());
    // The request must end quietly: no account picker opens and nobody is signed in.
    Firebase()->SignInWithGoogle();
    RunSeconds(0.5);
    EXPECT_FALSE(AccountChooser::IsOpen());
    EXPECT_FALSE(Firebase()->IsSignedIn());
}

}  // namespace
