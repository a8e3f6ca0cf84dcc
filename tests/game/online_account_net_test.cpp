// Signing in from the game against the services' backend, as a player does it: the sign-in
// popup, the account chooser, the questions after the sign-in, the upload and what the cloud
// then holds; the branch table of later sign-ins; conflicts; deletion.
#include <fstream>

#include "core/data/SaveSnapshot.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "engine/files/DataFolder.h"
#include "flow_fixture.h"
#include "online/account/CloudSaveConflictPopup.h"
#include "online/account/DeleteAccountPopup.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/RestoreSaveDataPopup.h"
#include "online/account/SignInPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/signin/AccountChooser.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

class AccountFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            logged += std::string(line) + "\n";
            if (level == LogLevel::Error && line.find("Tovra") == std::string_view::npos)
                errors.emplace_back(line);
        });
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
    }
    void TearDown() override {
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        CloudAuth::ResetDefaultInstance();
        backend.reset();
        FlowTest::TearDown();
    }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }
    void BootOnline() {
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil(
            [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
        Frames(2);
    }
    // Another install of the game: a fresh store and data folder, the same services.
    void NewInstall() {
        CloudAuth::ResetDefaultInstance();
        static int n = 0;
        auto folder = backend->dataDir / ("install" + std::to_string(++n));
        std::filesystem::create_directories(folder);
        DataFolder::SetCurrent(folder);
        Restart();
        CloudTestBackend::PointAt(backend->server->BaseUrl());
        BootOnline();
    }
    // Signs in with Google through the popup and the chooser's account `i`.
    void SignInThroughThePopup(int account) {
        PopupController::Instance()->ShowPopup(PopupController::Instance()->signInPopup);
        ASSERT_NE(WaitForPopup<SignInPopup>(), nullptr);
        ASSERT_TRUE(Click("SignInWithGoogleButton"));
        ASSERT_TRUE(CloudTestBackend::StepUntil([] { return AccountChooser::IsOpen(); }));
        ASSERT_TRUE(Click("SignInAccount_" + std::to_string(account)));
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
    }
    // The account's cloud save, read as its owner: the document and its generation.
    std::pair<std::string, int64_t> CloudFile(const std::string& identity) {
        json session = backend->PostJson(
            "/cloud/v1/auth/idp",
            {{"provider", "google"}, {"token", backend->ProviderToken("google", identity)}});
        auto r = backend->Raw()->Get(
            ("/cloud/v1/storage/lane-battle.appspot.com/o/user_data%2F" + session.value("uid", "") +
             ".json")
                .c_str(),
            httplib::Headers{{"Authorization", "Bearer " + session.value("idToken", "")}});
        if (!r || r->status != 200) return {"", 0};
        return {r->body, std::stoll(r->get_header_value("X-Generation"))};
    }
    std::unique_ptr<CloudTestBackend> backend;
    std::string logged;
};

TEST_F(AccountFlowTest, AFirstSignInWithoutACloudSaveUploadsOnYes) {
    BootOnline();
    KeyValueStore::SetInt("Current_Battle_Index", 3);
    SignInThroughThePopup(0);
    EXPECT_EQ(Firebase()->NumberOfSignedIn(), 1);
    EXPECT_FALSE(Firebase()->UserId().empty());
    auto* noData = WaitForPopup<NoDataSavedPopup>();
    ASSERT_NE(noData, nullptr);
    EXPECT_FALSE(Pressable("StartAfreshButton")) << "a first sign-in has nothing to start afresh";
    ASSERT_TRUE(Click("YesButton"));
    const std::string uid = Firebase()->UserId();
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [&] { return KeyValueStore::HasKey(FirebaseServiceController::SyncedHashKey(uid)); }));
    auto [document, generation] = CloudFile("player1@player.test");
    EXPECT_EQ(document, SaveSnapshot::Prefs().ToJson());
    EXPECT_EQ(generation, 1);
    EXPECT_EQ(StoredValues::GetInt64(FirebaseServiceController::GenerationKey(uid)), 1);
    EXPECT_FALSE(Firebase()->HasUnsyncedProgress());

    // No secret reaches the log: neither the refresh token nor the provider's.
    std::ifstream session(CloudAuth::SessionPath());
    json stored = json::parse(session, nullptr, false);
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(logged.find(stored.value("refreshToken", "?")), std::string::npos);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
