/*
 * Turns the player's progress into two ordered lists of rows, integers and texts, and writes such
 * lists back into the store. One builder serves two modes: reading stored values, or giving the
 * defaults alone. Its keys come partly from content lists and partly from the controllers the
 * scene has at the moment of the call, so the row count can change between scenes. IsDefault pairs
 * the two modes by position, and Restore takes the keys of the defaults as the list of what a
 * document may write. A row added to the builder is therefore saved, compared and accepted on
 * restore at once.
 */
#include "core/data/SaveSnapshot.h"

#include <set>

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/remote/EventDataController.h"
#include "core/screens/GameStateController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialContent.h"
#include "core/tutorial/TutorialController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "live/daily_mission/DailyMission.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"
#include "live/daily_reward/DailyReward.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "live/events/MilestoneEvent.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/RecurringEvent.h"
#include "live/events/RecurringEventController.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "online/menu/NewVersionPopup.h"
#include "progression/cards/CardController.h"
#include "progression/cards/StatCard.h"
#include "progression/cards/StatCardContent.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/mastery/MasteryNode.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillsState.h"

namespace {

// Collects the rows; `read` false gives the defaults without touching the store.
class Rows {
public:
    explicit Rows(bool read) : read_(read) {}
    void Int(const std::string& key, int32_t def) {
        // The default is both the fallback for a key the store lacks and the value given in
        // defaults mode. A fresh store and the defaults thus agree on this row by construction.
        prefs.IntegerPrefs.push_back({{key}, read_ ? KeyValueStore::GetInt(key, def) : def});
    }
    void Text(const std::string& key, const std::string& def) {
        prefs.StringPrefs.push_back({{key}, read_ ? KeyValueStore::GetString(key, def) : def});
    }
    // Rows are appended in call order and never sorted or merged; Build moves the lists out at the
    // end.
    SerializedPrefs prefs;

private:
    bool read_;
};

// Gives an empty list without a popup controller and skips empty entries, so callers can use the
// pointers unchecked.
std::vector<const DailyRewardPopup*> DailyRewardTemplates() {
    std::vector<const DailyRewardPopup*> list;
    if (PopupController* popups = PopupController::Instance())
        for (const auto& t : popups->dailyRewardPopups)
            if (t) list.push_back(t.Get());
    return list;
}

// The card controller's stat cards; the content's list before the main scene has one.
std::vector<StatCard*> StatCards() {
    // A live controller's list wins even when it is empty; the content's list is used just when
    // there is no controller.
    if (auto* controller = CardController::CachedInstance()) return controller->cards;
    return StatCardContent::Cards();
}

// The ids of the tutorial controller's tutorials; the content's before the main scene has one.
std::vector<std::string> TutorialIds() {
    std::vector<std::string> ids;
    if (auto* controller = FindObjectOfType<TutorialController>())
        for (const Ref<Tutorial>& t : controller->tutorials)
            if (const Tutorial* tutorial = t.Get()) ids.push_back(tutorial->id);
    // Tests the result and not the controller, so a controller whose list yields no tutorial also
    // falls back to the content's ids.
    if (ids.empty()) ids = TutorialContent::Ids();
    return ids;
}

// The events of the main scene's controllers, in the controllers' order.
template <class Controller, class Event>
std::vector<const Event*> SceneEvents() {
    // Without the controller the list is empty and the events' rows drop out of both modes alike.
    // The controller's order becomes the row order.
    std::vector<const Event*> list;
    if (const Controller* controller = Controller::CachedInstance())
        for (const Ref<Event>& e : controller->events)
            if (const Event* event = e.Get()) list.push_back(event);
    return list;
}

std::vector<const RecurringEvent*> RecurringEvents() {
    return SceneEvents<RecurringEventController, RecurringEvent>();
}

std::vector<const MilestoneEvent*> MilestoneEvents() {
    return SceneEvents<MilestoneEventController, MilestoneEvent>();
}

// The ids of the news popup template's entries.
std::vector<std::string> NoticeIds() {
    std::vector<std::string> ids;
    const PopupController* popups = PopupController::Instance();
    // Two things may be absent here, the popup controller and its news popup; either one leaves
    // the id list empty.
    if (const NewVersionPopup* news = popups ? popups->newVersionPopup.Get() : nullptr)
        for (const Ref<NewVersionNoticeItem>& item : news->newVersionNoticeItems)
            if (const NewVersionNoticeItem* notice = item.Get()) ids.push_back(notice->id);
    return ids;
}

std::vector<MilestoneEventUnlockCondition*> MilestoneUnlockConditions() {
    if (EventDataController* events = EventDataController::Instance())
        return events->milestoneEventUnlockConditions;
    return {};
}

// The dungeons of the dungeon screen's groups, in screen order.
std::vector<const Dungeon*> ScreenDungeons() {
    // Duplicates are kept: a dungeon shown in two groups gives its rows twice, in the same places
    // in both modes.
    std::vector<const Dungeon*> list;
    const GameStateController* states = GameStateController::CachedInstance();
    if (const DungeonState* screen = states ? states->dungeonState.Get() : nullptr)
        for (const auto& group : screen->mainDungeonTypeUis)
            if (const MainDungeonTypeUI* g = group.Get())
                for (const Dungeon* d : g->dungeons)
                    if (d) list.push_back(d);
    return list;
}

std::string DungeonKeyName(const Dungeon& d, const char* suffix) {
    // For example, id 2 with the suffix "_Chapter" gives "Dungeon_2_Chapter".
    return "Dungeon_" + std::to_string(d.id) + suffix;
}

// The order of the calls is the order of the rows. No call may depend on the read mode: a row
// present in one mode and not in the other would shift every later row and upset the comparison in
// IsDefault.
void IntegerRows(Rows& r) {
    DataController* data = DataController::Instance();
    r.Int("Show_Ads", 0);
    for (const char* key : {"Number_Of_Time_Play_Battle", "Number_Of_IAP", "X2_Speed_Time",
                            "Can_Go_To_Next_Timeline", "Current_Timeline", "Current_Age",
                            "Current_Battle_Index", "Base_Health_Level", "Food_Production_Level"})
        r.Int(key, 0);
    // These two default to 1, so a store that has never held them reads as switched on.
    r.Int("Music", 1);
    r.Int("Sound", 1);
    for (const char* key :
         {"Number_Rewarded_Ads_Viewed", "Start_Level_0_0", "Win_Level_0_1", "Start_Level_0_6",
          "Start_Level_1_5", "Number_Of_Times_Received_Gem_Free",
          "Number_Of_Times_Received_Gem_Ads", "FirstTimeRate", "FirstTimeChangeNickName"})
        r.Int(key, 0);
    for (int n = 0; n < 4; ++n)
        r.Int("Gem_Pack_IAP_" + std::to_string(n) + "_Number_Of_Times_Purchase", 0);
    r.Int("Ads_Summon_Button_0_Number", 0);
    r.Int("Story_Show", 0);
    r.Int("Summon_Insurance_Amount", 10);
    r.Int("Card_Amount", 0);
    for (const DailyRewardPopup* popup : DailyRewardTemplates()) {
        // The level and the streak belong to the consecutive kind alone, which is told by the
        // popup's runtime type. TextRows makes the same test for its login and recovery times.
        if (dynamic_cast<const ConsecutiveDailyRewardPopup*>(popup)) {
            r.Int("Daily_Reward_" + popup->id + "_Current_Level", 0);
            r.Int("Daily_Reward_" + popup->id + "_Current_Streak", 0);
        }
        // The key takes the tile's own reward id, not the popup's: id "a" on day 3 gives
        // "Daily_Reward_a_Day_3_Collected".
        for (const auto& tile : popup->dailyRewards)
            if (const DailyReward* day = tile.Get())
                r.Int("Daily_Reward_" + day->dailyRewardId + "_Day_" +
                          std::to_string(day->dayNumber) + "_Collected",
                      0);
    }
    r.Int("Showed_X2_Speed_Popup", 0);
    r.Int("Showed_App_Rating_Popup", 0);
    // Read here on its own and again with every tutorial below: the copies hold the same value.
    r.Int(Tutorial::CompletedKey(Tutorial::kX2SpeedButtonId), 0);
    // The timeline with id 0 is unlocked from the start, so its default is 1. With 0 there, a
    // fresh save would be reported as having no timeline unlocked.
    if (data)
        for (const Timeline* t : data->timelines)
            r.Int("Timeline_" + std::to_string(t->id) + "_UnLocked", t->id == 0 ? 1 : 0);
    for (const StatCard* card : StatCards()) {
        const std::string& c = card->id;
        for (const char* suffix : {"_Opened", "_Level", "_Amount", "_Max_Amount"})
            r.Int(c + suffix, 0);
        // Defaults to 1: a card counts as new until a 0 is stored for it.
        r.Int(c + "_Is_New_Card", 1);
        r.Int(c + "_Checked_Information", 0);
    }
    // Skill card keys have two shapes, with the id in front ("x_Skill_Card_Level") or in the
    // middle ("Skill_Card_x_Max_Amount"). They must stay as stored, and IsDefault builds the first
    // shape again for the starter cards.
    for (const SkillCard* card : SkillCardContent::Cards()) {
        const std::string& s = card->id;
        for (const char* suffix :
             {"_Skill_Card_Opened", "_Skill_Card_Level", "_Skill_Card_Amount", "_Skill_Card_Star"})
            r.Int(s + suffix, 0);
        r.Int("Skill_Card_" + s + "_Max_Amount", 0);
        r.Int("Skill_Card_" + s + "_Is_New_Card", 1);
        r.Int("Skill_Card_" + s + "_Checked_Information", 0);
    }
    r.Int("Buy_X2_Speed_Pack", 0);
    for (const std::string& id : TutorialIds()) r.Int(Tutorial::CompletedKey(id), 0);
    for (const std::string& id : NoticeIds()) r.Int("Notice_" + id + "_Viewed", 0);
    r.Int("Skip_Time_Mastery_Node_Button_Ads_Amount", 0);
    if (data)
        for (const MasteryNode* node : data->masteryNodes)
            r.Int(node->id + "_Mastery_Node_Level", 0);
    // The mailbox is filled by remote configuration, so before its first load there are no mail
    // rows.
    if (data)
        for (const Mail& mail : data->mailboxData.mails) {
            // Built from the gift code and not the mail's id: two mails with the same code share
            // this value, while the claim and delete marks are separate for different ids.
            r.Int(mail.giftCode + "_Entered", 0);
            r.Int("MailBoxClaim_" + mail.id, 0);
            r.Int("MailBoxDelete_" + mail.id, 0);
        }
    if (auto* missions = DailyMissionController::CachedInstance())
        for (const DailyMission* m : missions->dailyMissions)
            r.Int("Daily_Mission_" + m->missionName + "_Complete", 0);
    for (const RecurringEvent* e : RecurringEvents()) {
        r.Int(e->id + "_Enemy_Character_Spawn_Percent", RecurringEvent::kDefaultEnemySpawnPercent);
        r.Int(e->id + "_First_Time_Open_Event_Popup", 0);
    }
    for (const MilestoneEvent* e : MilestoneEvents()) {
        r.Int(e->id + "_First_Time_Open_Event_Popup", 0);
        // The default is the event's own constant because 0 is itself a valid timeline and age.
        r.Int(e->id + "_Start_Timeline", MilestoneEvent::kUnsetPosition);
        r.Int(e->id + "_Start_Age", MilestoneEvent::kUnsetPosition);
        // A step is numbered by its place in the ladder; the content gives each step that
        // place as its own index, which is what the step's owner writes under.
        for (size_t i = 0; i < e->milestoneDataList.size(); ++i)
            r.Int("Milestone_Reward_" + e->milestoneDataList[i].milestoneEventName + "_" +
                      std::to_string(i) + "_Collected",
                  0);
    }
    for (const MilestoneEventUnlockCondition* c : MilestoneUnlockConditions())
        r.Int(c->id + "_Event_Activation_Duration", 0);
    for (const Dungeon* d : ScreenDungeons()) {
        r.Int(DungeonKeyName(*d, "_Chapter"), 0);
        r.Int(DungeonKeyName(*d, "_Ads_Enter_Button_Number"), 0);
        for (const DungeonChapterInfor* chapter : d->chaptersInfor)
            if (chapter) r.Int(chapter->CompletedKey(), 0);
    }
}

// Texts hold three kinds of value besides names and ids: numbers starting at "0", flags spelled
// "True" or "False", and times, where an empty text means none is stored. IsDefault compares them
// character by character, so a default must be spelled exactly as it is stored: "false" would
// differ from "False".
void TextRows(Rows& r) {
    DataController* data = DataController::Instance();
    r.Text("Nick_Name", "User");
    for (const DailyRewardPopup* popup : DailyRewardTemplates()) {
        const std::string p = "Daily_Reward_" + popup->id;
        r.Text(p + "_Last_Time_Can_Collect_Reward", "");
        if (dynamic_cast<const ConsecutiveDailyRewardPopup*>(popup)) {
            r.Text(p + "_Last_Login_Time", "");
            r.Text(p + "_Recover_Affection_Available_Until", "");
            r.Text(p + "_Recover_Affection_Used_At", "");
        }
    }
    r.Text("Temp_Battle_Chest_Rewards_Collected", "False");
    r.Text("Skip_Time_Mastery_Node_Button_Time_Reset_Ads", "");
    if (data) {
        for (const MasteryNode* node : data->masteryNodes)
            r.Text(node->id + "_Mastery_Node_Upgrade_Time", "");
        for (const UnlockCondition* c : data->unlockConditionsShowPanel)
            r.Text(c->id + "_Unlock_Condition_Panel_Showed", "False");
        for (const MasteryUnlockCondition* c : data->masteryUnlockConditions)
            r.Text(c->id + "_Unlocked_By_Mastery", "False");
        // Lists the chests of the current timeline only. The index comes from the live save in
        // defaults mode too, so both modes name the same chests as long as the timeline does not
        // change between the two builds.
        const int timeline = data->TimelineId();
        // Guards the index into the list: with no timelines, index 0 fails 0 < 0 and no chest rows
        // are added. The size is cast to int so that both sides of the comparison are signed.
        if (timeline >= 0 && timeline < static_cast<int>(data->timelines.size()))
            for (const Age* age : data->timelines[timeline]->ages)
                for (const BattleChest* chest : age->battleChests) {
                    r.Text("Battle_Rewards_" + chest->id + "_Can_Collect", "False");
                    r.Text("Battle_Rewards_" + chest->id + "_Collected", "False");
                }
    }
    r.Text("Daily_Missions_Time_Reset", "");
    r.Text("Daily_Missions_Id_Today", "");
    if (data)
        for (const Mail& mail : data->mailboxData.mails) r.Text("TimeMailBoxClaim_" + mail.id, "");
    r.Text("Allies_Opened_Id", "0");
    if (auto* missions = DailyMissionController::CachedInstance())
        for (const DailyMission* m : missions->dailyMissions) {
            r.Text("Daily_Mission_Progress_Required_" + m->missionName, "0");
            r.Text("Daily_Mission_Progress_" + m->missionName, "0");
        }
    r.Text("EventNinjaScroll", "0");
    for (const RecurringEvent* e : RecurringEvents()) r.Text(e->id + "_Score", "0");
    for (const MilestoneEvent* e : MilestoneEvents()) {
        r.Text(e->id + "_Score", "0");
        r.Text(e->id + "_Match_Earned_Points", "0");
        r.Text(e->id + "_Last_Start_Time", "");
    }
    for (const MilestoneEventUnlockCondition* c : MilestoneUnlockConditions()) {
        r.Text(c->id + "_Event_Activation_Start_Time", "");
        r.Text(c->id + "_Event_Activation_Campaign_Key", "");
    }
    for (const char* key :
         {"ScifiEventSerumTube", "Coins", "EnhancementPotion", "Gems", "BlueGem", "PurpleTicket"})
        r.Text(key, "0");
    // Fetched once and walked twice, because the key amounts of all dungeons come before their
    // reset times. A dungeon without a key still gets its ads reset row. Dungeons sharing a key
    // repeat that key's rows.
    const std::vector<const Dungeon*> dungeons = ScreenDungeons();
    for (const Dungeon* d : dungeons)
        if (d->key) r.Text(d->key->AmountKey(), "0");
    for (const Dungeon* d : dungeons) {
        r.Text(DungeonKeyName(*d, "_Ads_Enter_Button_Time_Reset"), "");
        if (d->key) r.Text(d->key->id + "_Time_Reset", "");
    }
    r.Text("Gem_Free_Button_Time_Reset", "");
    r.Text("Ads_Summon_Button_0_Time_Reset", "");
    // The slots are taken from the skills screen, so their rows exist only while that screen does.
    const GameStateController* states = GameStateController::CachedInstance();
    if (const SkillsState* skills = states ? states->skillsState.Get() : nullptr)
        for (const SkillCardSlot* slot : skills->Slots())
            r.Text(SkillCardSlot::StoreKey(slot->slotId), "");
    r.Text("Save_Data_Prompt_Popup_Show_Again", "True");
    r.Text("Sign_In_Prompt_Popup_Show_Again", "True");
}

SerializedPrefs Build(bool read) {
    Rows rows(read);
    IntegerRows(rows);
    TextRows(rows);
    // The move is needed: a member of a local object is not moved implicitly on return, so without
    // it both lists would be copied.
    return std::move(rows.prefs);
}

}  // namespace

// Built on the first call and alive until the program ends, so the returned reference stays valid.
const std::vector<std::string>& SaveSnapshot::ResetKeptKeys() {
    static const std::vector<std::string> keys = {"Number_Of_Signed_In", "First_InApp",
                                                  "Device_Unique_Identifier"};
    return keys;
}

// Adds the language to what a reset keeps: restoring a save leaves the device's language alone,
// while a reset clears it. None of these keys is a snapshot row, so a document that carries one
// has that entry skipped.
const std::vector<std::string>& SaveSnapshot::RestoreKeptKeys() {
    static const std::vector<std::string> keys = {"Number_Of_Signed_In", "First_InApp",
                                                  "Device_Unique_Identifier", "Current_Language"};
    return keys;
}

// A key the store lacks appears with its default, so the snapshot of a fresh save has as many rows
// as that of an advanced one.
SerializedPrefs SaveSnapshot::Prefs() {
    return Build(true);
}

SerializedPrefs SaveSnapshot::Defaults() {
    return Build(false);
}

// Tells whether a snapshot shows no play yet, allowing for what the game itself writes at the
// start. Rows are paired by index and their keys are not compared, so the argument should come
// from Prefs() with the same scene and content loaded.
bool SaveSnapshot::IsDefault(const SerializedPrefs& prefs) {
    SerializedPrefs defaults = Defaults();
    // A different count means the lists cannot be paired. Returning here also keeps the loops
    // below inside both lists.
    if (defaults.IntegerPrefs.size() != prefs.IntegerPrefs.size() ||
        defaults.StringPrefs.size() != prefs.StringPrefs.size())
        return false;
    // Starter cards may be open without counting as progress. Only the opened flag is excused: for
    // a starter "x", "x_Skill_Card_Opened" at 1 passes, but "x_Skill_Card_Level" at 1 against the
    // default 0 gives false.
    std::set<std::string> starter;
    for (const std::string& id : SkillCardContent::StarterSlots())
        starter.insert(id + "_Skill_Card_Opened");
    for (size_t i = 0; i < prefs.IntegerPrefs.size(); ++i)
        if (prefs.IntegerPrefs[i].Value != defaults.IntegerPrefs[i].Value &&
            !starter.count(prefs.IntegerPrefs[i].Key))
            return false;
    // Relies on slot 0's key ending in its number: dropping that last character leaves the part
    // common to the slots' keys. What is equipped in a slot is then ignored below.
    std::string slotPrefix = SkillCardSlot::StoreKey(0);
    slotPrefix.pop_back();
    // The first home screen notes the milestone campaign it saw, locked or not; only the
    // event's other keys say that it was played.
    std::set<std::string> seenCampaigns;
    for (const MilestoneEvent* e : MilestoneEvents())
        seenCampaigns.insert(e->id + "_Last_Start_Time");
    // A changed text is excused if its key begins with the slot prefix, which is what rfind from
    // position 0 returning 0 means, or if it is a milestone start time. One other difference, such
    // as "Coins" at "5" against "0", is enough for false.
    for (size_t i = 0; i < prefs.StringPrefs.size(); ++i)
        if (prefs.StringPrefs[i].Value != defaults.StringPrefs[i].Value &&
            prefs.StringPrefs[i].Key.rfind(slotPrefix, 0) != 0 &&
            !seenCampaigns.count(prefs.StringPrefs[i].Key))
            return false;
    // The builder makes no float rows, so a float entry cannot be a default.
    return prefs.FloatPrefs.empty();
}

SaveSnapshot::RestoreResult SaveSnapshot::Restore(const std::string& json,
                                                  const std::vector<KeyValueEntry>& extra) {
    RestoreResult result;
    // Parsing comes before any write, so a refused document leaves the store untouched and the
    // parser's reason in the result.
    auto document = SerializedPrefs::FromJson(json, &result.why);
    if (!document) return result;
    // Kept apart by type: "Coins" is a text row, so a document that lists it among the integers
    // has that entry skipped, not converted.
    std::set<std::string> intKeys, textKeys;
    // The defaults are enough, since only the keys are used; the stored values of the rows need
    // not be read.
    SerializedPrefs listed = Defaults();
    for (const auto& p : listed.IntegerPrefs) intKeys.insert(p.Key);
    for (const auto& p : listed.StringPrefs) textKeys.insert(p.Key);
    std::vector<KeyValueEntry> entries;
    // An unlisted key is counted, not treated as an error, so a document with foreign entries
    // still restores the rest.
    for (const auto& p : document->IntegerPrefs) {
        if (intKeys.count(p.Key))
            entries.push_back({p.Key, p.Value});
        else
            ++result.skipped;
    }
    // The game lists no float key: every float entry is left out.
    result.skipped += document->FloatPrefs.size();
    for (const auto& p : document->StringPrefs) {
        if (textKeys.count(p.Key))
            entries.push_back({p.Key, p.Value});
        else
            ++result.skipped;
    }
    // The caller's entries are not checked against the listed keys, so they can carry keys that
    // are no part of the snapshot, and they do not count as skipped.
    entries.insert(entries.end(), extra.begin(), extra.end());
    // One call replaces the content and writes the new entries together, so there is no moment
    // with half a save. A listed key missing from the document is not filled in here; it reads as
    // its default afterwards.
    result.ok = KeyValueStore::ReplaceAll(entries, RestoreKeptKeys(), {kCloudSavePrefix});
    if (!result.ok) result.why = "the store could not be written";
    return result;
}

// With no extra entries this leaves just the kept keys. Unlike Restore, it passes no cloud save
// prefix. The result is the store's own success flag.
bool SaveSnapshot::Reset(const std::vector<KeyValueEntry>& extra) {
    return KeyValueStore::ReplaceAll(extra, ResetKeptKeys());
}
