// The world chat without a backend: the cache's slots and eviction, the three shapes a child
// can take, the word filter, the bubbles (time, difficulty look, texts as typed, the width
// cap), the preview's ping and what it keeps across a restart.
#include <cstdlib>
#include <ctime>

#include "battle/BattleController.h"
#include "battle/screen/BattleState.h"
#include "core/screens/GameStateController.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/LayoutGroup.h"
#include "flow_fixture.h"
#include "online/chat/ChatBox.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/chat/ProfanityFilter.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/chat/TextMessageBox.h"

namespace {

// Fills the fields the tests don't care about: the name is the id plus "_name" ("u" gives
// "u_name"), the sticker is empty and the difficulty is 0.
MessageData Message(const std::string& user, const std::string& text, int64_t timestamp) {
    return MessageData(user, user + "_name", text, "", timestamp, 0, "1-1");
}

// Runs the cache component on a bare object, without a scene. The key-value store lives in memory
// and is opened before the component is created and closed before the engine goes down.
class ChatCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::OpenInMemory();
        chat = GameObject::Create("Chat")->AddComponent<RealtimeDatabaseController>();
    }
    void TearDown() override {
        KeyValueStore::Close();
        EngineTest::TearDown();
    }
    // Lists the slots, not the message times. The two differ when times collide: three messages at
    // 1000 hold the slots 1000, 1001 and 1002.
    std::vector<int64_t> Slots() const {
        std::vector<int64_t> slots;
        for (const auto& [slot, key] : chat->timestampToKeyMap) slots.push_back(slot);
        return slots;
    }
    RealtimeDatabaseController* chat = nullptr;
};

TEST_F(ChatCacheTest, EqualTimesTakeTheNextFreeSlotsAndTheCacheKeepsTheNewestTwenty) {
    chat->AddToCache("a", Message("u", "1", 1000));
    chat->AddToCache("b", Message("u", "2", 1000));
    chat->AddToCache("c", Message("u", "3", 1000));
    EXPECT_EQ(Slots(), (std::vector<int64_t>{1000, 1001, 1002}));
    // The message keeps its own time.
    EXPECT_EQ(chat->GetCachedMessagesSorted()[2].timestamp, 1000);

    // Eighteen more messages on top of the three make 21, one over the limit, so exactly one has
    // to go.
    for (int i = 0; i < 18; ++i)
        chat->AddToCache("k" + std::to_string(i), Message("u", "x", 2000 + i));
    ASSERT_EQ(chat->GetCachedMessagesSorted().size(), 20u);
    // Slot 1000 held "1". With it gone the front is "2", which sits in slot 1001 although its own
    // time is also 1000.
    EXPECT_EQ(chat->GetCachedMessagesSorted().front().message, "2") << "the lowest slot went";
    // An evicted message delivered again is not taken back.
    DataSnapshot again{"a", Message("u", "1", 1000).ToJson(), {}};
    // Key "a" has left the cache and its time, 1000, is below the slots still held (1001, 1002,
    // 2000 to 2017). Taking it back would announce an old message as new.
    EXPECT_FALSE(chat->ProcessSnapshot(again, true).has_value());
    EXPECT_EQ(chat->GetLatestMessage()->timestamp, 2017);
}

TEST_F(ChatCacheTest, EachShapeOfAChildReadsOrFallsBack) {
    std::vector<MessageData> raised;
    // The listener collects what the event carries. The list is emptied before each case, so its
    // size afterwards is the number of events that one child raised.
    chat->OnNewMessage.Add([&](const MessageData& m) { raised.push_back(m); });
    struct Case {
        const char* what;
        nlohmann::json value;
        bool cached;
        // Compared only when a message comes back, so the refused record can leave it empty.
        std::string message;
    } cases[] = {
        {"a record", Message("u", "hi", 5).ToJson(), true, "hi"},
        {"a record without time", {{"userID", "u"}, {"message", "no time"}}, true, "no time"},
        {"a record of the wrong kinds", {{"message", 5}, {"timestamp", "x"}}, false, ""},
        {"JSON in a text", Message("u", "in text", 6).ToJson().dump(), true, "in text"},
        {"members in a text", "\"message\": \"bare\", \"timestamp\": 7", true, "bare"},
        {"a number", 42, true, "Message could not be parsed"},
        {"nothing", nullptr, true, "Message could not be parsed"},
    };
    int n = 0;
    for (const auto& c : cases) {
        raised.clear();
        // A fresh key for each case, "key0" to "key6", because a key seen before is refused and
        // that would hide how the shape itself is read.
        auto m = chat->ProcessSnapshot({"key" + std::to_string(n++), c.value, {}}, true);
        EXPECT_EQ(m.has_value(), c.cached) << c.what;
        // The event goes with the result: one for a child that was taken, including the ones that
        // fall back to the placeholder text, and none for a refused one.
        EXPECT_EQ(raised.size(), c.cached ? 1u : 0u) << c.what;
        if (m) EXPECT_EQ(m->message, c.message) << c.what;
    }
    // Without a time the receiving device's clock stands in.
    const int64_t now = RealtimeDatabaseController::NowMilliseconds();
    // The clock is read after the messages were stamped, so the two differ by the time the loop
    // took. The tolerance of 5000 is in milliseconds.
    for (const auto& m : chat->GetCachedMessagesSorted())
        if (m.message == "no time") EXPECT_NEAR(static_cast<double>(m.timestamp), now, 5000.0);
    // The same key twice is taken once.
    EXPECT_FALSE(chat->ProcessSnapshot({"key0", Message("u", "hi", 5).ToJson(), {}}, true));
}

TEST(ProfanityFilterTest, MasksWholeBannedWordsInAnyCase) {
    // Five entries come down to three: "B*D " equals "b*d" once trimmed and lowercased, and the
    // blank entry is dropped. An empty word left in the list could match where there is no word.
    ProfanityFilter::SetWordsForTests(std::vector<std::string>{"b*d", "B*D ", "b1g", "darn", " "});
    EXPECT_EQ(ProfanityFilter::BannedWords().size(), 3u) << "a word twice is one word";
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"bad", "****"},    {"so BED", "so ****"},
        {"badly", "badly"}, {"big", "****"},
        {"b1g", "b1g"},     {"darn it, DARN!", "**** it, ****!"},
        {"", ""},           {"<size=200>bad", "<size=200>****"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProfanityFilter::FilterText(c.in), c.out) << c.in;
    EXPECT_TRUE(ProfanityFilter::ContainsProfanity("bad"));
    // Takes the test's list away again. It is static, so it would otherwise reach later tests in
    // the same process.
    ProfanityFilter::SetWordsForTests(std::nullopt);
}

TEST(ProfanityFilterTest, TheShippedListLoadsOnce) {
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    // Clears a list set by an earlier test, so that the text below is filtered with the words
    // under the content root set just before.
    ProfanityFilter::SetWordsForTests(std::nullopt);
    EXPECT_EQ(ProfanityFilter::FilterText("that is bad"), "that is ****");
    EXPECT_FALSE(ProfanityFilter::BannedWords().empty());
}

TEST(ChatBoxTest, TimeOfTheEpochOnUtcIsMidnight) {
    const char* old = std::getenv("TZ");
    // Copied at once, because setenv may change or release the text that getenv's pointer refers
    // to. After that the pointer serves only to tell whether TZ was set at all.
    std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library read TZ again. Without it local times could still follow the machine's
    // own zone.
    tzset();
    EXPECT_EQ(ChatBox::FormatTimestamp(0), "12:00 AM");
    // 13 hours and 5 minutes are 47,100,000 ms, and hour 13 shows as 1 PM. Hours 0 and 12 are the
    // edge cases, as both must show as 12.
    EXPECT_EQ(ChatBox::FormatTimestamp(13 * 3600 * 1000LL + 5 * 60 * 1000), "1:05 PM");
    EXPECT_EQ(ChatBox::FormatTimestamp(12 * 3600 * 1000LL), "12:00 PM");
    // Unset and empty are different states of TZ, so a variable that was absent is removed instead
    // of being set to "".
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// Works on the panel in the running battle scene, so Boot must come before the helpers, which go
// through the live controllers.
class ChatPanelTest : public FlowTest {
protected:
    OnlineChatPopup* Panel() {
        return GameStateController::Instance()->battleState->onlineChatPopup.Get();
    }
    RealtimeDatabaseController* Chat() { return RealtimeDatabaseController::Instance(); }
    // Opens the panel by calling its handler directly, then lets 0.2 seconds of frames pass before
    // the bubbles are looked at.
    void Open() {
        Panel()->OnOpen();
        RunSeconds(0.2);
    }
};

TEST_F(ChatPanelTest, TheBubblesShowTheCacheOldestFirstAndKeepTwenty) {
    Boot();
    Chat()->AddToCache("a", Message("u1", "first", 100));
    // A sticker without text still gets a bubble. Of the four cached messages only "d", with
    // neither, is left out.
    Chat()->AddToCache("b", MessageData("u2", "Bob", "", "gg", 200, 0, "1-1"));
    Chat()->AddToCache("c", Message("u3", "<size=200>big", 300));
    Chat()->AddToCache("d", MessageData("u4", "Eve", "", "", 400, 0, ""));
    Open();
    auto bubbles = Panel()->Bubbles();
    ASSERT_EQ(bubbles.size(), 3u) << "no text and no sticker makes no bubble";
    // The cast also checks the kind of bubble: it gives null if the message was not shown as a
    // text box.
    auto* last = dynamic_cast<TextMessageBox*>(bubbles[2]);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->userMessage->text, "<size=200>big");
    EXPECT_FALSE(last->userMessage->richText) << "typed markup is shown, not applied";

    for (int i = 0; i < 25; ++i) {
        MessageData m = Message("u9", "n" + std::to_string(i), 1000 + i);
        Chat()->AddToCache("n" + std::to_string(i), m);
        // AddToCache is called directly here, so the event that tells the open panel about a live
        // message is raised by hand after it.
        Chat()->OnNewMessage.Invoke(m);
    }
    Frames(2);
    bubbles = Panel()->Bubbles();
    ASSERT_EQ(bubbles.size(), 20u);
    EXPECT_EQ(dynamic_cast<TextMessageBox*>(bubbles.back())->userMessage->text, "n24");
    // The 25 new messages are later than the first three, so the oldest bubbles go first: "n5" to
    // "n24" are the twenty that remain.
    EXPECT_EQ(dynamic_cast<TextMessageBox*>(bubbles.front())->userMessage->text, "n5");
}

TEST_F(ChatPanelTest, ADifficultyOutsideTheKnownOnesShowsNoBadge) {
    Boot();
    BattleController* battle = BattleController::Instance();
    // With no sprites even difficulty 0 would be out of range, and the check that its badge shows
    // could not hold.
    ASSERT_FALSE(battle->difficultiesSprite.empty());
    // One value below the range, the first valid one and one far above it. Added to 500 they give
    // the times 499, 500 and 599, so the bubbles come in the order of this list.
    for (int32_t difficulty : {-1, 0, 99}) {
        Chat()->AddToCache("d" + std::to_string(difficulty),
                           MessageData("u", "n", "hi", "", 500 + difficulty, difficulty, "2-3"));
    }
    Open();
    auto bubbles = Panel()->Bubbles();
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_FALSE(bubbles[0]->badgeImage->GetGameObject()->ActiveSelf()) << "-1";
    EXPECT_TRUE(bubbles[1]->badgeImage->GetGameObject()->ActiveSelf()) << "0";
    EXPECT_FALSE(bubbles[2]->titleImage->GetGameObject()->ActiveSelf()) << "99";
}

TEST_F(ChatPanelTest, ALongTextWrapsAtTheMaximumWidthAndAShortOneDoesNot) {
    Boot();
    Chat()->AddToCache("s", Message("u", "short", 1));
    // 180 letters without a space: the width has to be capped even when there is no gap to break
    // the line at.
    Chat()->AddToCache("l", Message("u", std::string(180, 'w'), 2));
    Open();
    auto bubbles = Panel()->Bubbles();
    ASSERT_EQ(bubbles.size(), 2u);
    auto* shortBox = dynamic_cast<TextMessageBox*>(bubbles[0]);
    auto* longBox = dynamic_cast<TextMessageBox*>(bubbles[1]);
    EXPECT_FALSE(shortBox->IsWidthConstrained());
    EXPECT_TRUE(longBox->IsWidthConstrained());
    // The constrained text takes exactly the maximum width, not merely something below it.
    EXPECT_FLOAT_EQ(
        longBox->userMessage->GetGameObject()->GetComponent<RectTransform>()->sizeDelta->x,
        longBox->maxTextWidth);
}

TEST_F(ChatPanelTest, ThePingShowsForOthersAndOpeningTheChatReadsItAcrossARestart) {
    Boot();
    NewMessageNotifier* notifier = NewMessageNotifier::Instance();
    MessageData other = Message("someone", "hello there", 5000);
    // The message is cached before the event is raised, so that the chat opened later has it to
    // show and to mark as read.
    Chat()->AddToCache("o", other);
    Chat()->OnNewMessage.Invoke(other);
    EXPECT_TRUE(notifier->IsPingShown());
    EXPECT_EQ(notifier->notificationText->text, "someone_name: hello there");
    Open();
    EXPECT_FALSE(notifier->IsPingShown());
    // Opening stores the whole message, not just its time, and it must read back equal in all that
    // the comparison covers.
    EXPECT_EQ(MessageData::FromJsonText(KeyValueStore::GetString("LastReadMessageData")), other);

    // A sticker's preview, and no ping for a message already read.
    MessageData sticker("x", "Zed", "", "gg", 4000, 0, "");
    EXPECT_EQ(NewMessageNotifier::PreviewText(sticker), "Zed: [Emoji]");

    // The next run reads what was stored: the message is not new to it.
    Engine::Reset();
    EventBus::Clear();
    GameScenes::Register();
    Boot();
    // Engine::Reset ended the first run's objects, so the notifier is fetched again and the old
    // pointer must not be used. The key-value store is not reset here, which is what carries the
    // read mark over.
    NewMessageNotifier* again = NewMessageNotifier::Instance();
    EXPECT_FALSE(again->IsPingShown());
    EXPECT_FALSE(again->IsUnreadMessage(other));
    EXPECT_EQ(again->notificationText->text, "someone_name: hello there");
    // An unreadable stored message counts as absent.
    KeyValueStore::SetString("LatestMessageData", "{not json");
    // Broken text gives an empty optional instead of an exception, so a damaged store can't stop
    // the start-up.
    EXPECT_FALSE(MessageData::FromJsonText(KeyValueStore::GetString("LatestMessageData")));
}

}  // namespace
