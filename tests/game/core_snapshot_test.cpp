// The cloud save's snapshot: what a fresh install writes, and what a restore does with good
// and bad documents (a refused one leaves the store exactly as it was).
#include <climits>
#include <functional>
#include <variant>

#include "core/data/DataController.h"
#include "core/data/SaveSnapshot.h"
#include "flow_fixture.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/RecurringEventController.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "online/menu/NewVersionPopup.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"

namespace {

using nlohmann::json;

// The tests compare the key-value store and the save document before and after a save, restore or
// reset. Store() records the whole store for the cases where nothing may change, and Document()
// builds saves by hand, including badly formed ones.
class SnapshotTest : public FlowTest {
protected:
    // The snapshot's defaults are those of a fresh install, before any tutorial.
    SnapshotTest() { startPastOnboarding = false; }
    // Every key with its value, kinds apart.
    static std::map<std::string, std::string> Store() {
        // Each key is read three times, as integer, text and float, with the fallbacks -7 and "~",
        // and the readings are joined by bars. Two results are equal only if both stores list the
        // same keys and give the same readings, so an added, lost or altered key shows up in one
        // comparison.
        std::map<std::string, std::string> all;
        for (const auto& key : KeyValueStore::Keys())
            all[key] = std::to_string(KeyValueStore::GetInt(key, -7)) + "|" +
                       KeyValueStore::GetString(key, "~") + "|" +
                       std::to_string(KeyValueStore::GetFloat(key, -7));
        return all;
    }
    // Both lists are taken as plain json so that a test can pass an object or a malformed entry.
    // Passing std::nullopt for floats leaves the FloatPrefs member out altogether, while the
    // default writes it as an empty list.
    static json Document(json ints, json texts, std::optional<json> floats = json::array()) {
        json d = json::object();
        d["IntegerPrefs"] = std::move(ints);
        if (floats) d["FloatPrefs"] = *floats;
        d["StringPrefs"] = std::move(texts);
        return d;
    }
};

TEST_F(SnapshotTest, AFreshInstallWritesEveryDefaultInOrder) {
    Boot();
    std::string document = *DataController::Instance()->DataToJson();
    json parsed = json::parse(document);
    // Three lists in this order, each entry "Key" then "Value", indented.
    std::vector<std::string> members;
    for (auto it = parsed.begin(); it != parsed.end(); ++it) members.push_back(it.key());
    // The 40 characters are 2 for the opening brace and its line break, 22 for the IntegerPrefs
    // line, 10 for the first entry's brace and 6 spaces of the line after it. This pins the
    // four-space indentation as well as the first member.
    EXPECT_EQ(document.substr(0, 40), "{\n    \"IntegerPrefs\": [\n        {\n      ");
    // The order of the lists is checked by position in the raw text, because nlohmann::json keeps
    // object members sorted by key: in the parsed value FloatPrefs comes first whatever the
    // document says.
    EXPECT_LT(document.find("\"IntegerPrefs\""), document.find("\"FloatPrefs\""));
    EXPECT_LT(document.find("\"FloatPrefs\""), document.find("\"StringPrefs\""));
    EXPECT_TRUE(parsed["FloatPrefs"].empty());

    // Unlike object members, array entries keep their order when parsed, so the first rows can be
    // taken from the parsed value. Moving, adding or removing a row among the first twelve fails
    // this comparison.
    std::vector<std::pair<std::string, int>> head;
    for (size_t i = 0; i < 12; ++i)
        head.emplace_back(parsed["IntegerPrefs"][i]["Key"], parsed["IntegerPrefs"][i]["Value"]);
    EXPECT_EQ(head, (std::vector<std::pair<std::string, int>>{
                        {"Show_Ads", 0},
                        {"Number_Of_Time_Play_Battle", 0},
                        {"Number_Of_IAP", 0},
                        {"X2_Speed_Time", 0},
                        {"Can_Go_To_Next_Timeline", 0},
                        {"Current_Timeline", 0},
                        {"Current_Age", 0},
                        {"Current_Battle_Index", 0},
                        {"Base_Health_Level", 0},
                        {"Food_Production_Level", 0},
                        {"Music", 1},
                        {"Sound", 1},
                    }));
    // Returns the value of the first entry with the key, or a null json when there is none. Null
    // equals neither a number nor a text, so a missing row fails the expectation instead of
    // passing as a default.
    auto value = [&](const char* list, const std::string& key) {
        for (const auto& e : parsed[list])
            if (e["Key"] == key) return e["Value"];
        return json();
    };
    EXPECT_EQ(value("IntegerPrefs", "Summon_Insurance_Amount"), 10);
    EXPECT_EQ(value("IntegerPrefs", "Timeline_0_UnLocked"), 1);
    EXPECT_EQ(value("IntegerPrefs", "Timeline_1_UnLocked"), 0);
    // The events have not run yet: no start position, the bonus enemy's first chance.
    EXPECT_EQ(value("IntegerPrefs", "Milestone_Hunt_Start_Timeline"), INT_MIN);
    EXPECT_EQ(value("IntegerPrefs", "Milestone_Hunt_Start_Age"), INT_MIN);
    EXPECT_EQ(value("IntegerPrefs", "Ninja_Scroll_Event_Enemy_Character_Spawn_Percent"), 15);
    EXPECT_EQ(value("StringPrefs", "Nick_Name"), "User");
    EXPECT_EQ(value("StringPrefs", "Allies_Opened_Id"), "0");
    EXPECT_EQ(parsed["StringPrefs"].back()["Key"], "Sign_In_Prompt_Popup_Show_Again");
    // The lists held by screens and controllers are read while their screens are hidden.
    EXPECT_EQ(value("StringPrefs", "Skill_Card_Slot_0"), "Burn");
    int missions = 0, dungeonChapters = 0;
    for (const auto& e : parsed["IntegerPrefs"]) {
        const std::string key = e["Key"];
        // rfind with position 0 can match only at the start, so this is a prefix test. The number
        // of missions is left open, while the dungeon chapters below must come to exactly 24.
        if (key.rfind("Daily_Mission_", 0) == 0) ++missions;
        // The prefix alone is not enough: rows such as Dungeon_0_Chapter and
        // Dungeon_0_Ads_Enter_Button_Number begin the same way but hold no completion, so the
        // suffix has to be found too.
        if (key.rfind("Dungeon_", 0) == 0 && key.find("_Completed") != std::string::npos)
            ++dungeonChapters;
    }
    EXPECT_GT(missions, 0);
    EXPECT_EQ(dungeonChapters, 24);
    // A new game has given itself its starter skill cards; it still counts as untouched.
    EXPECT_EQ(value("IntegerPrefs", "Burn_Skill_Card_Opened"), 1);
    EXPECT_EQ(value("IntegerPrefs", "Freeze_Skill_Card_Opened"), 0);
    // So has the first home screen noted the milestone campaign it saw, though it is locked.
    EXPECT_EQ(value("StringPrefs", "Milestone_Hunt_Last_Start_Time"),
              "2025-01-01T00:00:00.0000000Z");
    EXPECT_TRUE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs()));
    // One written key must be enough to make the save count as played. Each is deleted again
    // before the next is tried, so a false answer can only come from the key just written.
    for (const char* played :
         {"Milestone_Hunt_Start_Age", "Milestone_Hunt_First_Time_Open_Event_Popup"}) {
        KeyValueStore::SetInt(played, 1);
        EXPECT_FALSE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs())) << played;
        KeyValueStore::DeleteKey(played);
    }
    // The score is stored as text although it holds a number, so this covers the StringPrefs side
    // of IsDefault(), where the loop above covered integers.
    KeyValueStore::SetString("Milestone_Hunt_Score", "5");
    EXPECT_FALSE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs()));
    KeyValueStore::DeleteKey("Milestone_Hunt_Score");
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    EXPECT_FALSE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs()));
}

TEST_F(SnapshotTest, TheDungeonsOfTheScreenAreSavedAndAKeyStockComesBackAsText) {
    Boot();
    // The changes are made through the dungeon object and not by writing keys, so the test also
    // ties the keys the dungeon writes to the keys the snapshot reads.
    Dungeon* gemMine = Data()->dungeons.at(0);
    gemMine->SetChapter(2);
    gemMine->ChapterAt(1)->SetCompleted(true);
    gemMine->key->SetQuantity(3);
    // The snapshot is kept in a local object because the iterators found below point into its
    // lists and are moved to neighbouring rows.
    const SerializedPrefs prefs = SaveSnapshot::Prefs();
    auto find = [](const auto& list, const std::string& key) {
        return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Key == key; });
    };
    // The integers: per dungeon its chapter, its ad entries, then every chapter's completion.
    auto chapter = find(prefs.IntegerPrefs, "Dungeon_0_Chapter");
    // This has to stop the test when the row is missing, since the lines below read through the
    // iterator and step forward from it.
    ASSERT_NE(chapter, prefs.IntegerPrefs.end());
    EXPECT_EQ(chapter->Value, 2);
    // Offsets from the chapter row pin the neighbours: one further is the ad button's number,
    // three further the completion of chapter 1, the chapter completed above. A row inserted
    // between them shifts the offsets and fails here.
    EXPECT_EQ((chapter + 1)->Key, "Dungeon_0_Ads_Enter_Button_Number");
    EXPECT_EQ((chapter + 3)->Key, "Dungeon_0_Chapter_1_Completed");
    EXPECT_EQ((chapter + 3)->Value, 1);
    EXPECT_NE(find(prefs.IntegerPrefs, "Dungeon_2_Chapter_7_Completed"), prefs.IntegerPrefs.end());
    // The key stocks are texts, right after the currencies.
    auto stock = find(prefs.StringPrefs, "Dungeon_0_Key_Amount");
    ASSERT_NE(stock, prefs.StringPrefs.end());
    // The stock was set as the integer 3 but is saved as the text "3", so it belongs to
    // StringPrefs. A lookup in IntegerPrefs would not be the right place for it.
    EXPECT_EQ(stock->Value, "3");
    EXPECT_EQ((stock - 1)->Key, "PurpleTicket");
    EXPECT_NE(find(prefs.StringPrefs, "Dungeon_1_Ads_Enter_Button_Time_Reset"),
              prefs.StringPrefs.end());
    EXPECT_NE(find(prefs.StringPrefs, "Dungeon_1_Key_Time_Reset"), prefs.StringPrefs.end());

    // The document has to be taken before the store is emptied. After DeleteAll() the values read
    // back can only have come from the document.
    const std::string document = *DataController::Instance()->DataToJson();
    KeyValueStore::DeleteAll();
    ASSERT_TRUE(DataController::Instance()->LoadDataFromJson(document));
    EXPECT_EQ(KeyValueStore::GetString("Dungeon_0_Key_Amount"), "3");
    // The same gemMine object answers here, with no scene loaded in between, so a restore must
    // show in objects that are already alive and not only in the store.
    EXPECT_EQ(gemMine->key->Quantity(), 3);
    EXPECT_EQ(gemMine->Chapter(), 2);
    EXPECT_TRUE(gemMine->ChapterAt(1)->Completed());
}

// The live events' progress and the news entries seen: each key is in the document under its
// kind, with the table's default while absent, and a restore into an empty store hands the
// owners back what they had (read through the owners, so a key text that differs from the
// owner's shows).
TEST_F(SnapshotTest, TheLiveEventsAndTheNewsSurviveARestore) {
    Boot();
    auto* recurring = RecurringEventController::CachedInstance();
    auto* milestone = MilestoneEventController::CachedInstance();
    // The conditions run left to right and stop at the first false one, so events[0] is read only
    // when the controller exists and its list has an entry.
    ASSERT_TRUE(recurring && !recurring->events.empty() && recurring->events[0]);
    ASSERT_TRUE(milestone && !milestone->events.empty() && milestone->events[0]);
    const RecurringEvent* scroll = recurring->events[0].Get();
    const MilestoneEvent* hunt = milestone->events[0].Get();
    // With a single step, front() and back() would be the same object and the two reward cases
    // below would share one key. The minimum also keeps size() - 1 from wrapping round.
    ASSERT_GE(hunt->milestoneDataList.size(), 2u);
    const NewVersionPopup* news = PopupController::Instance()->newVersionPopup.Get();
    ASSERT_TRUE(news && !news->newVersionNoticeItems.empty());
    const NewVersionNoticeItem* notice = news->newVersionNoticeItems.back().Get();
    const MilestoneRewardData& firstStep = hunt->milestoneDataList.front();
    const MilestoneRewardData& lastStep = hunt->milestoneDataList.back();
    // Reward keys count from zero, so ten steps give "9" for the last one. Taking it from the list
    // keeps the case right when the number of steps changes.
    const std::string lastIndex = std::to_string(hunt->milestoneDataList.size() - 1);
    const std::string start = "2026-12-01T10:00:00.0000000Z";
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    auto number = [](int64_t n) { return std::to_string(n); };

    using Value = std::variant<int32_t, std::string>;
    // One row per saved key. The alternative held by def and set, integer or text, also decides
    // which list the key must appear in and which getter and setter are used. The owner functions
    // capture locals by reference, so the table must not outlive this test.
    struct Case {
        std::string key;
        Value def, set;
        // The owner's reading, as text; with the key absent, then with `set` restored.
        std::function<std::string()> owner;
        // The owner's readings are kept apart from def and set because they may differ from what
        // is saved: while its key is absent, the start time's owner answers with
        // DateTime::MinValue().
        std::string ownerDefault, ownerSet;
    } cases[] = {
        {scroll->id + "_Enemy_Character_Spawn_Percent", 15, 47,
         [&] { return number(scroll->EnemySpawnPercent()); }, "15", "47"},
        {scroll->id + "_First_Time_Open_Event_Popup", 0, 1,
         [&] { return flag(scroll->FirstTimeOpenEventPopup()); }, "0", "1"},
        {scroll->id + "_Score", std::string("0"), std::string("45"),
         [&] { return number(scroll->EventScore()); }, "0", "45"},
        {hunt->id + "_First_Time_Open_Event_Popup", 0, 1,
         [&] { return flag(hunt->FirstTimeOpenEventPopup()); }, "0", "1"},
        {hunt->id + "_Start_Timeline", INT_MIN, 0, [&] { return number(hunt->StartTimeline()); },
         number(INT_MIN), "0"},
        {hunt->id + "_Start_Age", INT_MIN, 3, [&] { return number(hunt->StartAge()); },
         number(INT_MIN), "3"},
        {"Milestone_Reward_" + firstStep.milestoneEventName + "_0_Collected", 0, 1,
         [&] { return flag(firstStep.Collected()); }, "0", "1"},
        {"Milestone_Reward_" + lastStep.milestoneEventName + "_" + lastIndex + "_Collected", 0, 1,
         [&] { return flag(lastStep.Collected()); }, "0", "1"},
        {hunt->id + "_Score", std::string("0"), std::string("120"),
         [&] { return number(hunt->EventScore()); }, "0", "120"},
        {hunt->id + "_Match_Earned_Points", std::string("0"), std::string("25"),
         [&] { return number(hunt->MatchEarnedPoints()); }, "0", "25"},
        {hunt->id + "_Last_Start_Time", std::string(), start,
         [&] { return hunt->LastStartTime().ToStored(); }, DateTime::MinValue().ToStored(), start},
        {"Notice_" + notice->id + "_Viewed", 0, 1, [&] { return flag(notice->Viewed()); }, "0",
         "1"},
    };
    // The entries of one key in the snapshot, as (is text, value).
    auto entries = [](const SerializedPrefs& prefs, const std::string& key) {
        // Matches from both lists are collected, not just the first. Comparing the result with a
        // one-element vector then checks three things at once: the key is there, it is there only
        // once, and it is in the list of its kind.
        std::vector<Value> found;
        for (const auto& e : prefs.IntegerPrefs)
            if (e.Key == key) found.emplace_back(e.Value);
        for (const auto& e : prefs.StringPrefs)
            if (e.Key == key) found.emplace_back(e.Value);
        return found;
    };
    // Only the kind of the first argument matters, not its value. The fallbacks -7 and "~" are not
    // among the restored values, so a key that was not written back cannot pass for one that was.
    auto stored = [](const Value& kind, const std::string& key) -> Value {
        if (std::holds_alternative<int32_t>(kind)) return KeyValueStore::GetInt(key, -7);
        return KeyValueStore::GetString(key, "~");
    };

    // Booting may already have written some of these keys, as the home screen does with the
    // milestone's last start time. They are removed so that the snapshot has to supply the
    // defaults itself.
    for (const Case& c : cases) KeyValueStore::DeleteKey(c.key);
    const SerializedPrefs defaults = SaveSnapshot::Prefs();
    for (const Case& c : cases) {
        EXPECT_EQ(entries(defaults, c.key), std::vector<Value>{c.def}) << c.key;
        EXPECT_EQ(c.owner(), c.ownerDefault) << c.key;
    }

    for (const Case& c : cases) {
        // get_if gives null when the case holds a text, which sends each value to the setter of
        // its own kind. Writing the wrong kind would put the key outside what the snapshot reads
        // for it.
        if (const int32_t* i = std::get_if<int32_t>(&c.set))
            KeyValueStore::SetInt(c.key, *i);
        else
            KeyValueStore::SetString(c.key, std::get<std::string>(c.set));
    }
    const std::optional<std::string> document = DataController::Instance()->DataToJson();
    ASSERT_TRUE(document.has_value());
    KeyValueStore::DeleteAll();
    // Confirms that the store really is empty of these keys. Otherwise a restore that wrote
    // nothing could pass on values left over from the loop above.
    for (const Case& c : cases) ASSERT_FALSE(KeyValueStore::HasKey(c.key)) << c.key;
    ASSERT_TRUE(DataController::Instance()->LoadDataFromJson(*document));
    for (const Case& c : cases) {
        // The raw key is checked first, then the owner. If only the second check fails, the
        // document and the owner disagree about the key's text or how it is read.
        EXPECT_EQ(stored(c.set, c.key), c.set) << c.key;
        EXPECT_EQ(c.owner(), c.ownerSet) << c.key;
    }
}

// Rows repeated per object read in the document's order: the X2 speed tutorial on its own
// before the cards and again among every tutorial after the x2 pack, the news after the
// tutorials, and the events' keys per event between the daily missions and the unlock windows.
TEST_F(SnapshotTest, TheTutorialsNewsAndEventsSitInTheDocumentsOrder) {
    Boot();
    const SerializedPrefs prefs = SaveSnapshot::Prefs();
    // Repeated keys are kept, because one tutorial is expected twice and the search below has to
    // meet both rows.
    auto keys = [](const auto& list) {
        std::vector<std::string> k;
        for (const auto& e : list) k.push_back(e.Key);
        return k;
    };
    // Returns the part of seq found in order, stopping at the first key that is missing, so a
    // failure prints how far the search got. Other rows may lie between the matches.
    auto inOrder = [](const std::vector<std::string>& all, const std::vector<std::string>& seq) {
        std::vector<std::string> seen;
        size_t at = 0;
        for (const std::string& want : seq) {
            auto it = std::find(all.begin() + at, all.end(), want);
            if (it == all.end()) return seen;
            seen.push_back(want);
            // The search goes on one past the match, so a key named twice in seq needs two rows.
            // In the rows A, B, A the sequence A, A matches index 0, continues from 1 and matches
            // index 2.
            at = static_cast<size_t>(it - all.begin()) + 1;
        }
        return seen;
    };
    const std::vector<std::string> ints = keys(prefs.IntegerPrefs);
    const std::vector<std::string> x2 = {"Showed_App_Rating_Popup",
                                         "Tutorial_X2_Speed_Button_Completed",
                                         "Timeline_0_UnLocked",
                                         "Buy_X2_Speed_Pack",
                                         "Tutorial_X2_Speed_Button_Completed",
                                         "Notice_news_chat_Viewed",
                                         "Skip_Time_Mastery_Node_Button_Ads_Amount"};
    EXPECT_EQ(inOrder(ints, x2), x2);
    EXPECT_EQ(std::count(ints.begin(), ints.end(), "Tutorial_X2_Speed_Button_Completed"), 2);
    // Between the x2 pack and the news there are the tutorials and nothing else; before the
    // pack, only the X2 speed tutorial.
    auto tutorial = [](const std::string& k) { return k.rfind("Tutorial_", 0) == 0; };
    const auto pack = std::find(ints.begin(), ints.end(), "Buy_X2_Speed_Pack");
    const auto firstNotice = std::find_if(
        ints.begin(), ints.end(), [](const std::string& k) { return k.rfind("Notice_", 0) == 0; });
    // The ranges below need the pack to come before the first notice. This also catches a missing
    // pack, whose iterator would be end() and so not less than any other.
    ASSERT_LT(pack, firstNotice);
    // A distance above 2 leaves at least two rows strictly between: with the pack at 10 and the
    // notice at 13, rows 11 and 12. So more than the X2 speed tutorial has to be there.
    EXPECT_GT(firstNotice - pack, 2);
    EXPECT_TRUE(std::all_of(pack + 1, firstNotice, tutorial));
    EXPECT_EQ(std::count_if(ints.begin(), pack, tutorial), 1);

    const std::vector<std::string> events = {"Ninja_Scroll_Event_Enemy_Character_Spawn_Percent",
                                             "Ninja_Scroll_Event_First_Time_Open_Event_Popup",
                                             "Milestone_Hunt_First_Time_Open_Event_Popup",
                                             "Milestone_Hunt_Start_Timeline",
                                             "Milestone_Hunt_Start_Age",
                                             "Milestone_Reward_Milestone_Hunt_0_Collected",
                                             "Milestone_Reward_Milestone_Hunt_9_Collected",
                                             "Milestone_Hunt_Event_Activation_Duration",
                                             "Dungeon_0_Chapter"};
    // The search runs backwards, and base() turns the result into a forward iterator one past the
    // row found. Despite its name, lastMission points at the row after the last mission: for a
    // mission at index 40 it points at 41.
    const auto lastMission = std::find_if(ints.rbegin(), ints.rend(), [](const std::string& k) {
                                 return k.rfind("Daily_Mission_", 0) == 0;
                             }).base();
    // When no mission is found the reverse search ends at rend(), whose base() is begin(). That is
    // why begin(), and not end(), stands for a failed search here.
    ASSERT_NE(lastMission, ints.begin());
    EXPECT_EQ(*lastMission, events.front()) << "right after the last daily mission";
    // The first five event rows must follow each other with nothing between them. The complete
    // list is only checked for order below, since the other reward steps lie between steps 0 and
    // 9.
    EXPECT_EQ(std::vector<std::string>(lastMission, lastMission + 5),
              std::vector<std::string>(events.begin(), events.begin() + 5));
    EXPECT_EQ(inOrder(ints, events), events);

    const std::vector<std::string> texts = {"EventNinjaScroll",
                                            "Ninja_Scroll_Event_Score",
                                            "Milestone_Hunt_Score",
                                            "Milestone_Hunt_Match_Earned_Points",
                                            "Milestone_Hunt_Last_Start_Time",
                                            "Milestone_Hunt_Event_Activation_Start_Time"};
    const std::vector<std::string> allTexts = keys(prefs.StringPrefs);
    const auto ninja = std::find(allTexts.begin(), allTexts.end(), texts.front());
    ASSERT_LE(ninja + texts.size(), allTexts.end());
    // These six rows must be adjacent, a stricter demand than inOrder() makes: a row inserted
    // among them fails the test.
    EXPECT_EQ(std::vector<std::string>(ninja, ninja + texts.size()), texts);
}

TEST_F(SnapshotTest, ARestoreWritesOnlyListedKeysAndARefusedOneChangesNothing) {
    Boot();
    // Music is listed twice, first 0 and then 1, to show which entry a restore keeps.
    // json::array() fixes the outer braces as a list, as nlohmann::json may otherwise read braces
    // holding pairs as an object.
    const json goodInts = json::array({{{"Key", "Current_Battle_Index"}, {"Value", 4}},
                                       {{"Key", "Music"}, {"Value", 0}},
                                       {{"Key", "Music"}, {"Value", 1}}});
    const json goodTexts = json::array(
        {{{"Key", "Coins"}, {"Value", "250"}}, {{"Key", "Nick_Name"}, {"Value", "Ann"}}});
    // The faults sit in the integer list or in the document as a whole, while the texts stay
    // valid. Nothing from that valid list may be written either. In the 32-bit case 4294967296 is
    // 2 to the power of 32, which cut down to 32 bits would turn into a plausible 0.
    struct Case {
        const char* what;
        std::string document;
        bool restored;
    } cases[] = {
        {"good", Document(goodInts, goodTexts).dump(), true},
        {"no FloatPrefs", Document(goodInts, goodTexts, std::nullopt).dump(), true},
        {"truncated", Document(goodInts, goodTexts).dump(2).substr(0, 90), false},
        {"a text where a number goes",
         Document(json::array({{{"Key", "Current_Battle_Index"}, {"Value", "4"}}}), goodTexts)
             .dump(),
         false},
        {"beyond 32 bits",
         Document(json::array({{{"Key", "Current_Battle_Index"}, {"Value", 4294967296LL}}}),
                  goodTexts)
             .dump(),
         false},
        {"no key", Document(json::array({{{"Value", 1}}}), goodTexts).dump(), false},
        {"not a list", Document(json::object(), goodTexts).dump(), false},
        {"not JSON", "hello", false},
    };
    for (const auto& c : cases) {
        // Progress of this install, the device's id and the cloud save's own keys.
        KeyValueStore::DeleteAll();
        KeyValueStore::SetInt("Current_Battle_Index", 9);
        KeyValueStore::SetString("Coins", "7");
        KeyValueStore::SetString("Device_Unique_Identifier", "device-1");
        KeyValueStore::SetString("Number_Of_Signed_In", "2");
        KeyValueStore::SetString("Cloud_Save_Generation_u", "3");
        KeyValueStore::SetString("Some_Unlisted_Key", "x");
        // Taken after the seeding and just before the restore, so that it holds exactly what a
        // refused document must leave behind.
        const auto before = Store();
        const bool restored = DataController::Instance()->LoadDataFromJson(c.document);
        EXPECT_EQ(restored, c.restored) << c.what;
        if (!c.restored) {
            EXPECT_EQ(Store(), before) << c.what;
            continue;
        }
        EXPECT_EQ(KeyValueStore::GetInt("Current_Battle_Index"), 4) << c.what;
        EXPECT_EQ(KeyValueStore::GetInt("Music", -1), 1) << c.what << ": the later entry wins";
        EXPECT_EQ(KeyValueStore::GetString("Coins"), "250") << c.what;
        // The exact list shows what a good restore does to the rest of the store: the unlisted key
        // is gone, the device id, sign-in count and cloud generation stay, and listed keys absent
        // from the document are not filled in with defaults.
        EXPECT_EQ(KeyValueStore::Keys(),
                  (std::vector<std::string>{"Cloud_Save_Generation_u", "Coins",
                                            "Current_Battle_Index", "Device_Unique_Identifier",
                                            "Music", "Nick_Name", "Number_Of_Signed_In"}))
            << c.what;
    }
}

TEST_F(SnapshotTest, UnlistedAndMisplacedEntriesAreLeftOutAndTheDeviceIdKept) {
    Boot();
    KeyValueStore::SetString("Device_Unique_Identifier", "mine");
    json document =
        Document(json::array({{{"Key", "Current_Age"}, {"Value", 2}},
                              {{"Key", "Coins"}, {"Value", 5}},
                              {{"Key", "Number_Of_Signed_In"}, {"Value", 40}}}),
                 json::array({{{"Key", "Device_Unique_Identifier"}, {"Value", "theirs"}},
                              {{"Key", "Current_Age"}, {"Value", "3"}}}),
                 json::array({{{"Key", "Volume"}, {"Value", 0.5}}}));
    // Restore() is called directly because its result carries the reason and the number of skipped
    // entries, while LoadDataFromJson() only answers true or false.
    auto result = SaveSnapshot::Restore(document.dump());
    ASSERT_TRUE(result.ok) << result.why;
    // Of the six entries only Current_Age as an integer is written. The five skipped are Coins
    // among the integers, the sign-in count, the device id, Current_Age among the texts, and
    // Volume. Such entries do not refuse the document, unlike a value of the wrong type.
    EXPECT_EQ(result.skipped, 5u);
    // The text entry for the same key holds "3", so reading 2 shows that the misplaced entry did
    // not overwrite the listed one.
    EXPECT_EQ(KeyValueStore::GetInt("Current_Age"), 2);
    EXPECT_EQ(KeyValueStore::GetString("Device_Unique_Identifier"), "mine");
    EXPECT_FALSE(KeyValueStore::HasKey("Volume"));
    EXPECT_FALSE(KeyValueStore::HasKey("Number_Of_Signed_In"));
}

TEST_F(SnapshotTest, OutsideTheMainSceneThereIsNoDocument) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Engine::Step(kFrame);
    // The controller already exists in the loading scene, so the missing document comes from the
    // scene and not from a missing controller.
    ASSERT_NE(DataController::Instance(), nullptr);
    EXPECT_FALSE(DataController::Instance()->DataToJson().has_value());
}

TEST_F(SnapshotTest, AResetKeepsTheSignInCountTheFirstPurchaseAndTheDevice) {
    Boot();
    for (const char* key : {"Number_Of_Signed_In", "Device_Unique_Identifier", "Nick_Name",
                            "Cloud_Save_Generation_u", "LatestMessageData"})
        KeyValueStore::SetString(key, "v");
    KeyValueStore::SetInt("First_InApp", 1);
    ASSERT_TRUE(DataController::Instance()->ResetData());
    // The exact list also shows that a reset writes no defaults back. The cloud generation key,
    // which a restore keeps, is removed by a reset.
    EXPECT_EQ(KeyValueStore::Keys(),
              (std::vector<std::string>{"Device_Unique_Identifier", "First_InApp",
                                        "Number_Of_Signed_In"}));
}

}  // namespace
