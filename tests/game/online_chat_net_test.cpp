// Two installs and one account against the services, end to end by name: the first wins a
// battle, opens the chat, is asked to sign in when sending, saves to the cloud and says hello;
// the second signs in, restores that save and answers; each sees the other's message.
#include <chrono>
#include <iostream>
#include <mutex>

#include "battle/screen/BattleState.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "engine/files/DataFolder.h"
#include "flow_fixture.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/RestoreSaveDataPopup.h"
#include "online/account/SignInPopup.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/chat/TextMessageBox.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/signin/AccountChooser.h"
#include "support/CloudTestBackend.h"

namespace {

class ChatFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        // Every line of the game and of the services, kept for a failure to show: a chat
        // message that never arrives says why only there. Errors still go to `errors`.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error && line.find("Tovra") == std::string_view::npos &&
                line.find("Firebase dependencies") == std::string_view::npos)
                errors.emplace_back(line);
            Trace(std::string("game ") + Log::LevelName(level) + " ", line);
        });
        backend = std::make_unique<CloudTestBackend>();
        ServicesLog::SetSink(
            [this](ServicesLog::Level, std::string_view line) { Trace("services ", line); });
        backend->StartShipped();
    }
    void TearDown() override {
        if (HasFailure()) DumpTrace();
        CloudDatabase::ResetDefaultInstance();
        CloudAuth::ResetDefaultInstance();
        backend.reset();
        FlowTest::TearDown();
    }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }
    OnlineChatPopup* Panel() {
        return GameStateController::Instance()->battleState->onlineChatPopup.Get();
    }
    // Runs install `name` (its own save file and data folder) until it is online.
    void RunInstall(const std::string& name) {
        CloudDatabase::ResetDefaultInstance();
        CloudAuth::ResetDefaultInstance();
        Engine::Reset();
        EventBus::Clear();
        auto folder = backend->dataDir / name;
        std::filesystem::create_directories(folder);
        DataFolder::SetCurrent(folder);
        ASSERT_TRUE(KeyValueStore::Open(folder / "save.db"));
        GameScenes::Register();
        if (startPastOnboarding) MarkOnboardingDone();
        CloudTestBackend::PointAt(backend->server->BaseUrl());
        Boot();
        ASSERT_TRUE(CloudTestBackend::StepUntil(
            [this] { return Firebase() && Firebase()->RemoteConfigLoaded(); }));
        Frames(2);
    }
    void ChooseAccount(int i) {
        ASSERT_TRUE(CloudTestBackend::StepUntil([] { return AccountChooser::IsOpen(); }));
        ASSERT_TRUE(Click("SignInAccount_" + std::to_string(i)));
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
    }
    void OpenChat() {
        ASSERT_TRUE(Click("OnlineChatButton"));
        RunSeconds(0.3);
        ASSERT_TRUE(Panel()->isOpen);
    }
    void Type(const std::string& text) {
        Panel()->messageInput->SetText(text);
        ASSERT_TRUE(Click("ChatSendButton"));
    }
    // The texts of the bubbles, oldest first, once `expected` shows among them.
    bool Shows(const std::string& expected) {
        return CloudTestBackend::StepUntil([&] {
            for (ChatBox* box : Panel()->Bubbles())
                if (auto* text = dynamic_cast<TextMessageBox*>(box);
                    text && text->userMessage->text == expected)
                    return true;
            return false;
        });
    }
    // Until the backend holds `text`. Sends awaited one by one meet the rate limit in the
    // order they were typed; in flight together, any of them could arrive sixth.
    bool Stored(const std::string& text) {
        return CloudTestBackend::StepUntil([&] {
            auto rows = backend->server->Store().Query(
                "SELECT COUNT(*) AS n FROM cloud_db WHERE instr(value, ?) > 0",
                {"\"" + text + "\""});
            return rows && !rows->empty() && (*rows)[0].Int("n") > 0;
        });
    }
    void Trace(const std::string& from, std::string_view line) {
        std::string at = ServicesClock::FormatIso(std::chrono::system_clock::now());
        std::lock_guard lock(traceMutex);
        trace.push_back(at + " " + from + std::string(line));
    }
    // The log lines and the requests the services saw, in order.
    void DumpTrace() {
        std::lock_guard lock(traceMutex);
        std::cerr << "---- log ----\n";
        for (const auto& line : trace) std::cerr << line << "\n";
        if (!backend || !backend->server) return;
        std::cerr << "---- requests ----\n";
        for (const auto& r : backend->server->Recorder().List("", 0, 0))
            std::cerr << r.time << " " << r.method << " " << r.path << "?" << r.query << " -> "
                      << r.status << (r.fault.empty() ? "" : " " + r.fault) << "\n";
    }
    std::unique_ptr<CloudTestBackend> backend;
    std::mutex traceMutex;
    std::vector<std::string> trace;
};

TEST_F(ChatFlowTest, TwoInstallsShareTheSaveAndTheChat) {
    RunInstall("first");
    ASSERT_TRUE(Click("StartButton"));
    ASSERT_EQ(PlayUntilTheEnd(), BattleStatus::Win);
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    ASSERT_TRUE(Click("CollectButton"));
    RunSeconds(3);
    CloseLoginCalendars();
    const int battle = KeyValueStore::GetInt("Current_Battle_Index");
    const std::string coins = KeyValueStore::GetString("Coins");
    ASSERT_NE(coins, "0");

    OpenChat();
    Type("hello");
    // Signed out: asked to sign in first, and nothing is sent.
    ASSERT_NE(WaitForPopup<SignInPopup>(), nullptr);
    ASSERT_TRUE(Click("SignInWithGoogleButton"));
    ChooseAccount(0);
    ASSERT_NE(WaitForPopup<NoDataSavedPopup>(), nullptr);
    ASSERT_TRUE(Click("YesButton"));
    const std::string uid = Firebase()->UserId();
    ASSERT_TRUE(CloudTestBackend::StepUntil(
        [&] { return KeyValueStore::HasKey(FirebaseServiceController::SyncedHashKey(uid)); }));
    RunSeconds(1);
    ASSERT_TRUE(Click("ChatSendButton"));
    EXPECT_TRUE(Shows("hello"));

    RunInstall("second");
    PopupController::Instance()->ShowPopup(PopupController::Instance()->signInPopup);
    ASSERT_TRUE(Click("SignInWithGoogleButton"));
    ChooseAccount(0);
    EXPECT_EQ(Firebase()->UserId(), uid) << "one account, one user";
    ASSERT_NE(WaitForPopup<RestoreSaveDataPopup>(), nullptr);
    BattleState* before = Screen();
    ASSERT_TRUE(Click("RestoreButton"));
    ASSERT_TRUE(WaitForReload(before, 10));
    EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), battle);
    EXPECT_EQ(KeyValueStore::GetString("Coins"), coins);
    CloseLoginCalendars();
    OpenChat();
    EXPECT_TRUE(Shows("hello"));
    // The backend's rate allows five writes in ten seconds; one is plenty.
    Type("hi back");
    EXPECT_TRUE(Shows("hi back"));

    RunInstall("first");
    OpenChat();
    EXPECT_TRUE(Shows("hi back"));
}

TEST_F(ChatFlowTest, AnOwnMessageShowsOnceAndAFailedOneIsGreyedAndLeavesTheCache) {
    setenv("LANE_BATTLE_TEST_ACCOUNT", "player2@player.test", 1);
    RunInstall("solo");
    Firebase()->SignInWithGoogle();
    ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
    // The sign-in ends by looking for the account's cloud save; a new account has none, and
    // the question opens whenever the services answer, over whatever is shown. Answered
    // first, as a player would: opening later, it would take the clicks meant for the chat.
    Ref<NoDataSavedPopup> question(WaitForPopup<NoDataSavedPopup>());
    ASSERT_TRUE(question);
    ASSERT_TRUE(Click("NoButton"));
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return !question; }));
    OpenChat();
    // The backend's rate window runs on its clock: pinned and stepped by hand for each message,
    // so that a slow machine cannot let the window slide past the first before the sixth.
    auto at = std::chrono::system_clock::now();
    auto nextMessageTime = [&] {
        at += std::chrono::milliseconds(100);
        backend->server->Clock().SetFixed(at);
    };
    nextMessageTime();
    Type("once");
    ASSERT_TRUE(Shows("once"));
    ASSERT_TRUE(Stored("once"));
    // The live feed delivers the own message too; it is not shown again.
    RunSeconds(2);
    int copies = 0;
    for (ChatBox* box : Panel()->Bubbles())
        if (auto* t = dynamic_cast<TextMessageBox*>(box); t && t->userMessage->text == "once")
            ++copies;
    EXPECT_EQ(copies, 1);

    // Four more fill the backend's rate of five in ten seconds; the sixth is refused.
    for (const char* text : {"two", "three", "four", "five"}) {
        nextMessageTime();
        Type(text);
        ASSERT_TRUE(Shows(text));
        ASSERT_TRUE(Stored(text));
    }
    nextMessageTime();
    Type("lost");
    ASSERT_TRUE(Shows("lost"));
    ChatBox* lost = nullptr;
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] {
        for (ChatBox* box : Panel()->Bubbles())
            if (auto* t = dynamic_cast<TextMessageBox*>(box);
                t && t->userMessage->text == "lost" && box->IsMarkedNotSent())
                lost = box;
        return lost != nullptr;
    }));
    EXPECT_TRUE(lost->notSentMark->ActiveSelf());
    for (const auto& m : RealtimeDatabaseController::Instance()->GetCachedMessagesSorted())
        EXPECT_NE(m.message, "lost") << "the echo left the cache";
    EXPECT_EQ(RealtimeDatabaseController::Instance()->GetLatestMessage()->message, "five");
    unsetenv("LANE_BATTLE_TEST_ACCOUNT");
}

}  // namespace
