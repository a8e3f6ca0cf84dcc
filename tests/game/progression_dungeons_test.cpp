// Dungeons on a pinned clock: the daily key, a run won by its boss or by every kill, the run's
// single result, and the chapter popup's entries and sweep.
#include <filesystem>
#include <fstream>

#include "battle/units/Enemy.h"
#include "core/modifiers/DungeonChapterEnemyStatModifier.h"
#include "engine/events/EventBus.h"
#include "engine/input/EventSystem.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Canvas.h"
#include "flow_fixture.h"
#include "game/content/GameContentLoader.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonInforPopup.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonLosePopup.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/dungeons/DungeonWinPopup.h"
#include "progression/dungeons/SkipDungeonPopup.h"
#include "sdk/TovraAnalytics.h"

namespace {
// Plays dungeons in the booted game: a test prepares keys and chapters, enters through the popup,
// kills chosen enemies and checks the battle status, the progress and the tracking log. Helpers on
// the fixture wait frame by frame, because screens, popups and enemies appear over several frames.
// The key's refill is tested without the game. The last tests load altered copies of the content
// to check the enemy modifiers, and must put the shipped content back afterwards.
const DateTime kNoon(2026, 3, 1, 12, 0, 0);

class DungeonTest : public FlowTest {
protected:
    struct LevelLog {
        std::string level;
        LevelTrackingStatus status;
    };
    std::vector<LevelLog> levelLogs;
    uint64_t levelToken = 0;

    void SetUp() override {
        FlowTest::SetUp();
        // Local noon is twelve hours from the nearest midnight, so no daily refresh falls due by
        // accident during a test.
        DeviceClock::PinLocal(kNoon);
        levelToken = TovraAnalytics::OnMiniGameLevelLog.Add(
            [this](const std::string& game, const std::string& level, LevelTrackingStatus s) {
                // Other mini games report through the same event, so only dungeon entries are
                // kept.
                if (game == "Dungeon") levelLogs.push_back({level, s});
            });
    }
    void TearDown() override {
        TovraAnalytics::OnMiniGameLevelLog.Remove(levelToken);
        DeviceClock::Release();
        FlowTest::TearDown();
    }
    // The fixture: the first dungeon with a daily amount of 5, 3 ad entries a day and 5
    // chapters whose waves bring the boss (and two others) at once.
    void BootWithFixture(
        const std::string& waves =
            R"({"enemyWaves":[{"characterId":1,"numberSpawn":2,"timeCoolDown":0.2},)"
            R"({"characterId":0,"numberSpawn":1,"timeCoolDown":0.2}]})") {
        // Written before Boot, so that the game already finds these values while it starts.
        KeyValueStore::SetInt("Current_Age", 1);
        KeyValueStore::SetInt("Show_Ads", 1);  // ads off: an ad entry is granted at once
        Boot();
        dungeon = Data()->dungeons.at(0);
        dungeon->key->dailyAmount.baseValue = 5;
        // Five chapters make index 4 the last one, which the clamping and last-chapter tests count
        // on.
        dungeon->chaptersInfor.resize(5);
        for (DungeonChapterInfor* c : dungeon->chaptersInfor)
            ASSERT_TRUE(c->LoadDataEnemyWave(waves));
        // Changes the popup object that the controller holds, so popups opened later allow three
        // ad entries, seen as 3/3 in a test below.
        if (auto* popup = const_cast<DungeonInforPopup*>(
                PopupController::Instance()->dungeonInforPopup.Get()))
            popup->maxNumberOfEnter = 3;
    }
    DungeonState* Dungeons() const { return GameStateController::Instance()->dungeonState.Get(); }
    void OpenScreen() {
        ASSERT_TRUE(Click("NavButton0"));
        Frames(30);
        ASSERT_TRUE(Dungeons()->IsActiveAndEnabled());
    }
    // Uses EXPECT because a fatal assertion is not allowed in a function that returns a value.
    // Callers must check the result for null.
    DungeonInforPopup* OpenTile() {
        EXPECT_TRUE(Click("Dungeon0"));
        return WaitForPopup<DungeonInforPopup>();
    }
    // Dead units can still be in the list, so the death flag is checked too. The cast skips
    // anything that is not an Enemy.
    Enemy* LivingEnemy(int characterId) {
        for (Unit* u : Battle()->enemies)
            if (auto* e = dynamic_cast<Enemy*>(u); e && !e->isDeath && e->id == characterId)
                return e;
        return nullptr;
    }
    // Looks before each frame, so an enemy already on the field is returned without time passing.
    // The limit is in game seconds, and null means that none came in time.
    Enemy* WaitForEnemy(int characterId, double limit = 5) {
        for (double t = 0; t < limit; t += kFrame) {
            if (Enemy* e = LivingEnemy(characterId)) return e;
            Frames(1);
        }
        return nullptr;
    }
    void Kill(Enemy* enemy) {
        // A fatal assertion leaves only this helper, not the calling test. It keeps a null from a
        // timed-out wait from being dereferenced.
        ASSERT_NE(enemy, nullptr);
        // Far more damage than these enemies have health. The two frames after it let the death
        // reach the battle's result.
        enemy->TakeDamage(1e9f, false);
        Frames(2);
    }
    // The chosen chapter's run, entered from its popup with the key button.
    void EnterWithKey(int chapter) {
        OpenScreen();
        DungeonInforPopup* popup = OpenTile();
        ASSERT_NE(popup, nullptr);
        // The popup takes a step and not an index. It opens at the highest unlocked chapter, so
        // playing 1 with 3 unlocked passes 1 - 3 = -2.
        popup->OnChangeChapter(chapter - popup->chapter);
        ASSERT_TRUE(Click("StartWithKeyButton"));
        Frames(5);
        ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    }

    Dungeon* dungeon = nullptr;
};

// Uses no fixture, so it opens the store, clears the event bus and pins the clock itself, and has
// to undo all three at the end.
TEST(DungeonKeyTest, TheStockRefillsToTheDailyAmountAfterMidnightWithOneEvent) {
    KeyValueStore::OpenInMemory();
    EventBus::Clear();
    DeviceClock::PinLocal(kNoon);
    DungeonKey key;
    key.id = "Dungeon_0_Key";
    key.dungeonId = 0;
    key.dailyAmount.baseValue = 5;
    int events = 0;
    EventBus::StartListening("OnDungeon0KeyChange", [&] { ++events; });
    // Never refilled: due at once.
    EXPECT_EQ(key.Quantity(), 5);
    // The refill happens inside the read of the quantity, and that read also sends the event.
    EXPECT_EQ(events, 1);
    // A refill sets the stock instead of adding to it: 3 rises to 5, while 7 drops to 5.
    for (int64_t before : {3, 7}) {
        key.SetQuantity(before);
        // Reset after SetQuantity, so that an event from the setter is not counted as a refill.
        events = 0;
        EXPECT_EQ(key.Quantity(), before) << "no refill before midnight";
        // A full day from noon to noon crosses exactly one midnight. The second read below falls
        // on the same day and must not refill again.
        DeviceClock::Advance(24 * 3600);
        EXPECT_EQ(key.Quantity(), 5) << before;
        EXPECT_EQ(key.Quantity(), 5);
        EXPECT_EQ(events, 1) << "one refill, one event";
    }
    key.Spend(5);
    Text label;
    Dungeon d;
    d.key = &key;
    UpdateDungeonKeyLabel(&label, &d);
    EXPECT_EQ(label.text, "0/5");
    // 38 is 0x26, the green part of the #FF2626 that a ticket row shows when it is out of stock.
    EXPECT_FLOAT_EQ(label.color.g, 38.0f / 255);
    key.Add(0);
    EXPECT_EQ(key.Quantity(), 0) << "amounts below 1 do nothing";
    DeviceClock::Release();
    EventBus::Clear();
    KeyValueStore::Close();
}

TEST_F(DungeonTest, WinningTheHighestChapterCompletesItAdvancesAndTakesTheKey) {
    BootWithFixture();
    dungeon->SetChapter(2);
    dungeon->key->SetQuantity(1);
    EnterWithKey(2);
    EXPECT_EQ(Dungeons()->chapter, 2);
    EXPECT_EQ(dungeon->key->Quantity(), 1) << "the key is taken only by the win";
    Kill(WaitForEnemy(1));
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress) << "only the boss ends a boss chapter";
    EXPECT_EQ(Dungeons()->enemyKilledAmount, 1);
    Enemy* boss = WaitForEnemy(0);
    // This is the second of the two ordinary enemies and must be found before the boss dies. It is
    // held by Ref because it may be destroyed with the end of the run; Get then gives null and the
    // late kill is skipped.
    Ref<Enemy> other(WaitForEnemy(1));
    ASSERT_TRUE(other);
    Kill(boss);
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    EXPECT_TRUE(dungeon->ChapterAt(2)->Completed());
    // The chapter played was also the highest unlocked, so winning it moves progress from 2 to 3.
    EXPECT_EQ(dungeon->Chapter(), 3);
    EXPECT_EQ(dungeon->key->Quantity(), 0);
    ASSERT_FALSE(levelLogs.empty());
    // The level name joins the dungeon's number and the chapter index, here dungeon 0 and chapter
    // 2.
    EXPECT_EQ(levelLogs.front().level, "0_2");
    EXPECT_EQ(levelLogs.front().status, LevelTrackingStatus::start);
    EXPECT_EQ(levelLogs.back().level, "0_2");
    EXPECT_EQ(levelLogs.back().status, LevelTrackingStatus::win);
    // A second boss death, or another kill, after the end changes nothing.
    const size_t logs = levelLogs.size();
    if (Enemy* e = other.Get()) Kill(e);
    // Reports the win a second time by hand. Without a guard for a single result it would advance
    // the chapter again, log another win or stack a second popup.
    Dungeons()->OnWinBattle();
    Frames(2);
    EXPECT_EQ(dungeon->Chapter(), 3);
    EXPECT_EQ(levelLogs.size(), logs);
    int winPopups = 0;
    for (const Ref<BigPopup>& p : PopupController::Instance()->Stack())
        if (dynamic_cast<DungeonWinPopup*>(p.Get())) ++winPopups;
    EXPECT_EQ(winPopups, 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(DungeonTest, LowerAndLastChaptersCompleteWithoutAdvancing) {
    BootWithFixture();
    for (int highest : {3, 4}) {
        // Covers the two ways of not advancing: chapter 1 lies below the highest, 3, and chapter 4
        // is the highest but has none after it.
        const int played = highest == 3 ? 1 : 4;
        dungeon->SetChapter(highest);
        // Starting each round with two keys makes the cost visible: one win leaves one.
        dungeon->key->SetQuantity(2);
        EnterWithKey(played);
        Kill(WaitForEnemy(0));
        EXPECT_EQ(Battle()->status, BattleStatus::Win);
        EXPECT_TRUE(dungeon->ChapterAt(played)->Completed());
        EXPECT_EQ(dungeon->Chapter(), highest) << played;
        EXPECT_EQ(dungeon->key->Quantity(), 1);
        auto* win = WaitForPopup<DungeonWinPopup>();
        ASSERT_NE(win, nullptr);
        Frames(150);
        // Remembers the current screen before collecting, so that the wait can tell the reloaded
        // one from it.
        Ref<BattleState> before(Screen());
        win->OnCollect();
        ASSERT_TRUE(WaitForReload(before.Get()));
    }
}

TEST_F(DungeonTest, KillAllEnemyWinsAtTheLastKillAndALossKeepsTheKey) {
    BootWithFixture(R"({"enemyWaves":[{"characterId":0,"numberSpawn":3,"timeCoolDown":0.2},)"
                    R"({"characterId":1,"numberSpawn":2,"timeCoolDown":0.2}]})");
    // Under this condition the death of character 0 no longer ends the run, so the kills below may
    // come in any order.
    for (DungeonChapterInfor* c : dungeon->chaptersInfor)
        c->winCondition = DungeonWinCondition::KillAllEnemy;
    dungeon->key->SetQuantity(2);
    EnterWithKey(0);
    // The total counts the spawns of all waves, 3 + 2, including enemies that have not appeared
    // yet.
    EXPECT_EQ(Dungeons()->TotalEnemies(), 5);
    for (int i = 0; i < 4; ++i) {
        // Waits half a second for character 0 and then falls back to character 1, so the test does
        // not depend on which kind is on the field.
        Enemy* e = WaitForEnemy(0, 0.5);
        if (!e) e = WaitForEnemy(1);
        Kill(e);
        EXPECT_EQ(Battle()->status, BattleStatus::InProgress) << i;
    }
    Enemy* last = WaitForEnemy(0, 0.5);
    if (!last) last = WaitForEnemy(1);
    Kill(last);
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    // The win took one of the two keys. The lost run below must leave this last one in place.
    EXPECT_EQ(dungeon->key->Quantity(), 1);
    auto* win = WaitForPopup<DungeonWinPopup>();
    ASSERT_NE(win, nullptr);
    Frames(150);
    Ref<BattleState> before(Screen());
    win->OnCollect();
    ASSERT_TRUE(WaitForReload(before.Get()));

    // A loss keeps the key, and a kill after it wins nothing.
    dungeon = Data()->dungeons.at(0);
    EnterWithKey(0);
    BaseAlly* base = Dungeons()->FieldAllyBase();
    ASSERT_NE(base, nullptr);
    // Destroying the allied base is what loses the run.
    base->TakeDamage(1e9f, false);
    Frames(2);
    EXPECT_EQ(Battle()->status, BattleStatus::Lose);
    EXPECT_EQ(dungeon->key->Quantity(), 1);
    EXPECT_EQ(levelLogs.back().status, LevelTrackingStatus::lose);
    EXPECT_NE(WaitForPopup<DungeonLosePopup>(), nullptr);
}

TEST_F(DungeonTest, TheChapterPopupOffersAKeyOrAnAdAndClampsItsArrows) {
    BootWithFixture();
    dungeon->SetChapter(2);
    dungeon->key->SetQuantity(2);
    OpenScreen();
    DungeonInforPopup* popup = OpenTile();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->chapter, 2);
    EXPECT_TRUE(Pressable("StartWithKeyButton"));
    EXPECT_FALSE(Pressable("StartWithAdsButton"));
    EXPECT_FALSE(Pressable("NextChapterButton")) << "no chapter above the highest unlocked";
    // From chapter 2 a step of 5 would reach 7 and stops at 4. Direct calls are held only to the
    // existing chapters, while the arrow button is already off at the highest unlocked one.
    popup->OnChangeChapter(5);
    EXPECT_EQ(popup->chapter, 4) << "clamped to the chapters";
    // 4 - 10 = -6 is clamped to the first chapter.
    popup->OnChangeChapter(-10);
    EXPECT_EQ(popup->chapter, 0);
    EXPECT_FALSE(Pressable("PreviousChapterButton"));
    EXPECT_TRUE(Pressable("NextChapterButton"));
    popup->Close();
    Frames(30);

    // No key left: only the ad button, with a fresh allowance after midnight.
    dungeon->key->SetQuantity(0);
    // The stored 1 does not survive reopening the popup: the label shows the full 3/3, and the
    // entry below takes it to 2.
    dungeon->SetNumberOfEnterAds(1);
    popup = OpenTile();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Pressable("StartWithKeyButton"));
    EXPECT_TRUE(Pressable("StartWithAdsButton"));
    EXPECT_EQ(popup->numberAdsText->text, "3/3");
    ASSERT_TRUE(Click("StartWithAdsButton"));
    Frames(5);
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);
    EXPECT_EQ(dungeon->NumberOfEnterAds(), 2);
}

TEST_F(DungeonTest, ASweepPaysWithAKeyThenWithAnAdEntry) {
    BootWithFixture();
    // The sweep unlock is stored as the text True, not as a number.
    KeyValueStore::SetString("Dungeon_Sweep_Unlocked_By_Mastery", "True");
    dungeon->SetChapter(2);
    // Chapter 1 is marked as won while 2 is merely unlocked, so the popup opens on a chapter that
    // cannot be swept and one step back reaches one that can.
    dungeon->ChapterAt(1)->SetCompleted(true);
    dungeon->key->SetQuantity(1);
    // Gems and reward are read before the sweep, so the checks compare differences and do not
    // depend on the shipped amounts.
    const int64_t gems = Data()->gem->Quantity();
    const int64_t reward = dungeon->ChapterAt(1)->rewards.at(0).CalculatedAmount();
    OpenScreen();
    DungeonInforPopup* popup = OpenTile();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Pressable("SkipButton")) << "chapter 3 was never won";
    popup->OnChangeChapter(-1);
    ASSERT_TRUE(Pressable("SkipButton"));
    ASSERT_TRUE(Click("SkipButton"));
    ASSERT_NE(WaitForPopup<SkipDungeonPopup>(), nullptr);
    ASSERT_TRUE(Click("ConfirmButton"));
    Frames(60);
    EXPECT_EQ(Data()->gem->Quantity(), gems + reward);
    EXPECT_EQ(dungeon->key->Quantity(), 0);
    EXPECT_EQ(dungeon->Chapter(), 2) << "a sweep changes no progress";
    // Shown again above the closed sweep: the highest chapter again, and the ad entry next.
    popup = WaitForPopup<DungeonInforPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->chapter, 2);
    popup->OnChangeChapter(-1);
    // With the key gone, the second sweep has to cost an ad entry. The count is read here, so only
    // the drop by one matters.
    const int entries = dungeon->NumberOfEnterAds();
    ASSERT_GT(entries, 0);
    ASSERT_TRUE(Click("SkipButton"));
    ASSERT_NE(WaitForPopup<SkipDungeonPopup>(), nullptr);
    ASSERT_TRUE(Click("ConfirmButton"));
    Frames(60);
    EXPECT_EQ(dungeon->NumberOfEnterAds(), entries - 1);
    // Two sweeps of the same chapter pay its reward twice; a repeat is not worth less.
    EXPECT_EQ(Data()->gem->Quantity(), gems + 2 * reward);
}

TEST_F(DungeonTest, ARunShowsTheRunningBoostersWithTheirCountdown) {
    BootWithFixture();
    // Only one of the three boosters runs, so the other two icons show the inactive look in the
    // same view.
    BoosterContent::Find("Damage")->Activate(90);
    dungeon->key->SetQuantity(1);
    EnterWithKey(0);
    ASSERT_EQ(Dungeons()->timedBoosteIconMinis.size(), 3u);
    Frames(3);
    for (const Ref<TimedBoosteIconMini>& icon : Dungeons()->timedBoosteIconMinis) {
        SCOPED_TRACE(icon->timedBooster->cardName);
        const bool damage = icon->timedBooster->cardName == "Damage";
        EXPECT_TRUE(icon->IsActiveAndEnabled()) << "shown in the run's view";
        EXPECT_EQ(icon->timeText->GetGameObject()->ActiveSelf(), damage);
        // Compares two truths at once: an idle booster must wear the off sprite, and the running
        // one must not.
        EXPECT_EQ(icon->iconMini->image->sprite == icon->iconMini->offSprite, !damage);
    }
}

TEST_F(DungeonTest, AChapterWhoseWavesCannotEndItRefusesToStart) {
    // Without any wave no boss can appear, so the run could never be won.
    BootWithFixture(R"({"enemyWaves":[]})");
    dungeon->key->SetQuantity(1);
    OpenScreen();
    DungeonInforPopup* popup = OpenTile();
    ASSERT_NE(popup, nullptr);
    // Drops anything logged while booting, so that the error found below belongs to the refused
    // start.
    errors.clear();
    ASSERT_TRUE(Click("StartWithKeyButton"));
    Frames(5);
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_FALSE(errors.empty()) << "refused, logged";
    EXPECT_TRUE(popup->IsActiveAndEnabled()) << "the popup stays usable";
    // The refusal comes before tracking: not even a start entry is logged.
    EXPECT_TRUE(levelLogs.empty());
}

// The shipped content with the first dungeon's `enemyStatModifiers` replaced by `entries`, in a
// folder of its own that the test removes.
class DungeonModifierContent {
public:
    // The process id in the folder name keeps test processes running side by side apart.
    explicit DungeonModifierContent(const nlohmann::json& entries)
        : root_(std::filesystem::temp_directory_path() /
                ("lane-dungeon-content-" + std::to_string(::getpid()))) {
        // Clears a folder left by an earlier process with the same id, so the copy starts from
        // nothing.
        std::filesystem::remove_all(root_);
        std::filesystem::copy(std::filesystem::path(LANE_SOURCE_DIR) / "content", root_,
                              std::filesystem::copy_options::recursive);
        const auto file = root_ / "game" / "dungeons.json";
        nlohmann::json d = nlohmann::json::parse(std::ifstream(file));
        d["dungeons"][0]["enemyStatModifiers"] = entries;
        // The temporary stream is closed at the end of this statement, so the file is completely
        // written before the content root points to it.
        std::ofstream(file) << d.dump(1);
        Content::SetRoot(root_);
    }
    ~DungeonModifierContent() {
        // The root goes back to the shipped folder before the copy is deleted, so it never names a
        // missing folder.
        Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
        std::filesystem::remove_all(root_);
    }

private:
    std::filesystem::path root_;
};

TEST_F(DungeonTest, TheChapterModifierRaisesEveryChaptersEnemiesBy200PercentPerChapter) {
    {
        DungeonModifierContent content(nlohmann::json::parse(
            R"([{"kind":"DungeonChapterEnemyStatModifier","stat":"health","modifierType":1}])"));
        // Has to load inside this block, because the folder is gone at its end. What was loaded
        // stays in use for the run below.
        ASSERT_TRUE(GameContentLoader::Load());
    }
    BootWithFixture();
    DungeonChapterEnemyStatModifier kind;
    // The modifier reads the chapter from the dungeon state at each call: 0, 200 and 1400. Chapter
    // 7 lies past the five of the fixture, so the value is plain arithmetic without a cap there.
    for (int chapter : {0, 1, 7}) {
        Dungeons()->chapter = chapter;
        EXPECT_FLOAT_EQ(kind.Value(), 200.0f * chapter);
    }
    // The template's own health, taken before the run, is the base that the spawned enemy is
    // compared with.
    const float base = dungeon->ChapterAt(2)->enemies.at(1)->health.baseValue;
    dungeon->SetChapter(2);
    dungeon->key->SetQuantity(1);
    EnterWithKey(2);
    Enemy* raider = WaitForEnemy(1);
    ASSERT_NE(raider, nullptr);
    // +200 % per chapter on top of the template's own health: x5 in the third chapter.
    EXPECT_FLOAT_EQ(raider->health.GetCalculatedBaseValue(), base * 5);
    // The current value is raised as well, so the enemy enters with full health and not with the
    // template's amount.
    EXPECT_FLOAT_EQ(raider->health.GetCurrentValue(), base * 5);
}

TEST_F(DungeonTest, AnEnemyStatModifierOfUnknownKindStatOrTypeRefusesTheContent) {
    // One fault per entry: an unknown kind, an unknown stat, a modifier type out of range, and an
    // object where a list is expected.
    const char* bad[] = {
        R"([{"kind":"EnemyStatLoopTimelineModifier","stat":"health","modifierType":1}])",
        R"([{"kind":"DungeonChapterEnemyStatModifier","stat":"armour","modifierType":1}])",
        R"([{"kind":"DungeonChapterEnemyStatModifier","stat":"health","modifierType":7}])",
        R"({"kind":"DungeonChapterEnemyStatModifier"})",
    };
    for (const char* entries : bad) {
        SCOPED_TRACE(entries);
        DungeonModifierContent content(nlohmann::json::parse(entries));
        errors.clear();
        // Unlike a bad card record, which is only skipped, a bad modifier fails the whole load.
        EXPECT_FALSE(GameContentLoader::Load());
        EXPECT_FALSE(errors.empty()) << "refused, logged";
    }
    // The last altered folder is gone and the root is back, so this load puts the shipped content
    // in place of the refused one.
    ASSERT_TRUE(GameContentLoader::Load());
}
}  // namespace
