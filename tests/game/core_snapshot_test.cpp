// The cloud save's snapshot: what a fresh install writes, and what a restore does with good
// and bad documents (a refused one leaves the store exactly as it was).
#include "core/data/DataController.h"
#include "core/data/SaveSnapshot.h"
#include "flow_fixture.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"

namespace {

using nlohmann::json;

class SnapshotTest : public FlowTest {
protected:
    // The snapshot's defaults are those of a fresh install, before any tutorial.
    SnapshotTest() { startPastOnboarding = false; }
    // Every key with its value, kinds apart.
    static std::map<std::string, std::string> Store() {
        std::map<std::string, std::string> all;
        for (const auto& key : KeyValueStore::Keys())
            all[key] = std::to_string(KeyValueStore::GetInt(key, -7)) + "|" +
                       KeyValueStore::GetString(key, "~") + "|" +
                       std::to_string(KeyValueStore::GetFloat(key, -7));
        return all;
    }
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
    EXPECT_EQ(document.substr(0, 40), "{\n    \"IntegerPrefs\": [\n        {\n      ");
    EXPECT_LT(document.find("\"IntegerPrefs\""), document.find("\"FloatPrefs\""));
    EXPECT_LT(document.find("\"FloatPrefs\""), document.find("\"StringPrefs\""));
    EXPECT_TRUE(parsed["FloatPrefs"].empty());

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
    auto value = [&](const char* list, const std::string& key) {
        for (const auto& e : parsed[list])
            if (e["Key"] == key) return e["Value"];
        return json();
    };
    EXPECT_EQ(value("IntegerPrefs", "Summon_Insurance_Amount"), 10);
    EXPECT_EQ(value("IntegerPrefs", "Timeline_0_UnLocked"), 1);
    EXPECT_EQ(value("IntegerPrefs", "Timeline_1_UnLocked"), 0);
    EXPECT_EQ(value("StringPrefs", "Nick_Name"), "User");
    EXPECT_EQ(value("StringPrefs", "Allies_Opened_Id"), "0");
    EXPECT_EQ(parsed["StringPrefs"].back()["Key"], "Sign_In_Prompt_Popup_Show_Again");
    // The lists held by screens and controllers are read while their screens are hidden.
    EXPECT_EQ(value("StringPrefs", "Skill_Card_Slot_0"), "Burn");
    int missions = 0, dungeonChapters = 0;
    for (const auto& e : parsed["IntegerPrefs"]) {
        const std::string key = e["Key"];
        if (key.rfind("Daily_Mission_", 0) == 0) ++missions;
        if (key.rfind("Dungeon_", 0) == 0 && key.find("_Completed") != std::string::npos)
            ++dungeonChapters;
    }
    EXPECT_GT(missions, 0);
    EXPECT_EQ(dungeonChapters, 24);
    // A new game has given itself its starter skill cards; it still counts as untouched.
    EXPECT_EQ(value("IntegerPrefs", "Burn_Skill_Card_Opened"), 1);
    EXPECT_EQ(value("IntegerPrefs", "Freeze_Skill_Card_Opened"), 0);
    EXPECT_TRUE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs()));
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    EXPECT_FALSE(SaveSnapshot::IsDefault(SaveSnapshot::Prefs()));
}

TEST_F(SnapshotTest, TheDungeonsOfTheScreenAreSavedAndAKeyStockComesBackAsText) {
    Boot();
    Dungeon* gemMine = Data()->dungeons.at(0);
    gemMine->SetChapter(2);
    gemMine->ChapterAt(1)->SetCompleted(true);
    gemMine->key->SetQuantity(3);
    const SerializedPrefs prefs = SaveSnapshot::Prefs();
    auto find = [](const auto& list, const std::string& key) {
        return std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.Key == key; });
    };
    // The integers: per dungeon its chapter, its ad entries, then every chapter's completion.
    auto chapter = find(prefs.IntegerPrefs, "Dungeon_0_Chapter");
    ASSERT_NE(chapter, prefs.IntegerPrefs.end());
    EXPECT_EQ(chapter->Value, 2);
    EXPECT_EQ((chapter + 1)->Key, "Dungeon_0_Ads_Enter_Button_Number");
    EXPECT_EQ((chapter + 3)->Key, "Dungeon_0_Chapter_1_Completed");
    EXPECT_EQ((chapter + 3)->Value, 1);
    EXPECT_NE(find(prefs.IntegerPrefs, "Dungeon_2_Chapter_7_Completed"), prefs.IntegerPrefs.end());
    // The key stocks are texts, right after the currencies.
    auto stock = find(prefs.StringPrefs, "Dungeon_0_Key_Amount");
    ASSERT_NE(stock, prefs.StringPrefs.end());
    EXPECT_EQ(stock->Value, "3");
    EXPECT_EQ((stock - 1)->Key, "PurpleTicket");
    EXPECT_NE(find(prefs.StringPrefs, "Dungeon_1_Ads_Enter_Button_Time_Reset"),
              prefs.StringPrefs.end());
    EXPECT_NE(find(prefs.StringPrefs, "Dungeon_1_Key_Time_Reset"), prefs.StringPrefs.end());

    const std::string document = *DataController::Instance()->DataToJson();
    KeyValueStore::DeleteAll();
    ASSERT_TRUE(DataController::Instance()->LoadDataFromJson(document));
    EXPECT_EQ(KeyValueStore::GetString("Dungeon_0_Key_Amount"), "3");
    EXPECT_EQ(gemMine->key->Quantity(), 3);
    EXPECT_EQ(gemMine->Chapter(), 2);
    EXPECT_TRUE(gemMine->ChapterAt(1)->Completed());
}

TEST_F(SnapshotTest, ARestoreWritesOnlyListedKeysAndARefusedOneChangesNothing) {
    Boot();
    const json goodInts = json::array({{{"Key", "Current_Battle_Index"}, {"Value", 4}},
                                       {{"Key", "Music"}, {"Value", 0}},
                                       {{"Key", "Music"}, {"Value", 1}}});
    const json goodTexts = json::array(
        {{{"Key", "Coins"}, {"Value", "250"}}, {{"Key", "Nick_Name"}, {"Value", "Ann"}}});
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
    auto result = SaveSnapshot::Restore(document.dump());
    ASSERT_TRUE(result.ok) << result.why;
    EXPECT_EQ(result.skipped, 5u);
    EXPECT_EQ(KeyValueStore::GetInt("Current_Age"), 2);
    EXPECT_EQ(KeyValueStore::GetString("Device_Unique_Identifier"), "mine");
    EXPECT_FALSE(KeyValueStore::HasKey("Volume"));
    EXPECT_FALSE(KeyValueStore::HasKey("Number_Of_Signed_In"));
}

TEST_F(SnapshotTest, OutsideTheMainSceneThereIsNoDocument) {
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Engine::Step(kFrame);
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
    EXPECT_EQ(KeyValueStore::Keys(),
              (std::vector<std::string>{"Device_Unique_Identifier", "First_InApp",
                                        "Number_Of_Signed_In"}));
}

}  // namespace
