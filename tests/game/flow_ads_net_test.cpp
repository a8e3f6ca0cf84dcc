// Rewarded ads end to end, by buttons: the services on an ephemeral port serve the ad units,
// the cloud backend, the SDK's services and attribution; the game boots with its start-up
// hooks, a won battle's "X2CoinButton" plays the ad, "AdCloseButton" after the countdown
// brings the doubled coins, and every channel holds its record of the view.
#include <algorithm>
#include <thread>

#include "ads_flow_fixture.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "online/ads/AdsController.h"
#include "online/ads/MaxAdsController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/max/TovraMaxInfo.h"
#include "online/max/TovraMaxInitialization.h"
#include "online/max/TovraMaxTracking.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"
#include "sdk/TovraSettings.h"
#include "support/CloudTestBackend.h"

namespace {

using nlohmann::json;

// Follows ads from the button to the stored record, with the game and the services in one process.
// SDK settings point at the backend, tests shape what it serves through its admin routes, and Boot
// then starts the game. Results are read back from the backend: Cloud gives the analytics, Stored
// the SDK events, and attribution and impressions have routes of their own. Units, faults and
// flags are set before Boot so that the first requests already meet them. Records arrive over
// HTTP, so checks for them wait with StepUntil.
class FlowAdsTest : public AdsFlowTest {
protected:
    void SetUp() override {
        AdsFlowTest::SetUp();
        TovraMaxTracking::Initialize();
    }
    // The rewarded and interstitial units, and every SDK address on the services.
    std::string SdkSettingsText(const std::string& url) const override {
        // Quoted here so that it can be spliced into the JSON as a whole string value; the url
        // must hold nothing that JSON would need escaped.
        const std::string a = "\"" + url + "\"";
        // The unit ids must agree with the ones used elsewhere: UseRewardedUnit configures
        // "local-rewarded" by this same name.
        return "{\"appId\": \"lane-battle\", \"autoInit\": false, \"androidMAXUnitIds\": "
               "[{\"adName\": "
               "\"Reward\", \"adUnitId\": \"local-rewarded\", \"adFormat\": 5}, {\"adName\": "
               "\"Inter\", \"adUnitId\": \"local-interstitial\", \"adFormat\": 2}], \"addresses\": "
               "{\"sso\": " +
               a + ", \"tovraProd\": " + a + ", \"tovraDev\": " + a + ", \"tovraAnalytic\": " + a +
               ", \"tovraSessionTime\": " + a + ", \"tovraConfig\": " + a +
               ", \"geoLocation\": " + a + "}}";
    }
    // Returns void because ASSERT_EQ needs it. Each waterfall entry names a network and the
    // revenue of an impression from it.
    void UseRewardedUnit(double seconds, const json& waterfall) {
        ASSERT_EQ(backend->PutJson("/__admin/ads/units/local-rewarded",
                                   {{"waterfall", waterfall}, {"durationSeconds", seconds}}),
                  200);
    }
    bool RewardedReady() {
        return StepUntil([] {
            // The instance is checked for null, so the wait also covers the time before the
            // controller exists.
            MaxAdsController* max = MaxAdsController::Instance();
            return max && max->IsVideoRewardAdsReady();
        });
    }
    WinPopup* WinTheFirstBattle() {
        // The order matters: the battle is played only if the button could be pressed. A null
        // result stands for any failure on the way, so callers assert on it.
        if (!Click("StartButton") || PlayUntilTheEnd() != BattleStatus::Win) return nullptr;
        return WaitForPopup<WinPopup>();
    }
    // The SDK events the services stored, by name.
    std::vector<json> Stored(const std::string& name) {
        std::vector<json> out;
        // A failed query reads as no rows, so a StepUntil around this simply asks again.
        auto rows = backend->server->Store().Query(
            "SELECT parameters FROM sdk_events WHERE name = ?", {name});
        for (const StoreRow& row : rows.value_or(std::vector<StoreRow>{})) {
            // Parameters are stored as a list of pairs and folded into one object for lookup:
            // [{"name": "actionType", "value": "1"}] becomes {"actionType": "1"}.
            json values;
            for (const auto& p : json::parse(row.Text("parameters")))
                values[p["name"].get<std::string>()] = p["value"];
            out.push_back(values);
        }
        return out;
    }
    json Cloud(const std::string& name) {
        return backend->GetJson("/__admin/cloud/analytics?name=" + name);
    }
};

TEST_F(FlowAdsTest, AWatchedX2AdDoublesTheCoinsAndEveryChannelHearsOfIt) {
    // The two networks have different revenues, so the impression checked below tells by both name
    // and value which one served the ad.
    UseRewardedUnit(2, {{{"networkName", "LocalNetA"}, {"revenue", 0.018}, {"fillEvery", 2}},
                        {{"networkName", "LocalNetB"}, {"revenue", 0.009}}});
    Boot();
    TovraMaxInfo::SetMaxInfo();
    ASSERT_TRUE(StepUntil([] { return TovraCore::Instance()->IsLoggedIn(); }));
    BattleState* screen = Screen();
    WinPopup* win = WinTheFirstBattle();
    ASSERT_NE(win, nullptr);
    const int64_t coins = win->coinsCollected;
    // Taken before the ad. Doubling replaces the plain collection and does not add to it: with 20
    // coins won and 100 held, the balance must become 140, not 160.
    const int64_t before = Data()->coin->Quantity();
    ASSERT_TRUE(RewardedReady());

    ASSERT_TRUE(Click("X2CoinButton"));
    ASSERT_TRUE(StepUntil([] { return Input::FindUIObject("AdCloseButton") != nullptr; }, 5));
    EXPECT_TRUE(MaxAdsController::Instance()->IsRewardOrInterShowing());
    EXPECT_EQ(Time::TimeScale(), 0);
    // The countdown runs in real time while the game stands still.
    RunSeconds(2.2);
    // The unit's ad lasts 2 seconds, so after the 2.2 seconds run above the countdown is over.
    ASSERT_TRUE(Click("AdCloseButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->coin->Quantity(), before + 2 * coins);
    EXPECT_EQ(Data()->NumberRewardedAdsViewed(), 1);
    EXPECT_FALSE(MaxAdsController::Instance()->IsRewardOrInterShowing());

    // The cloud analytics: shown, then viewed, and the paid impression with the waterfall's
    // revenue; the SDK: "ads_log" show and view; attribution: the first level's start.
    ASSERT_TRUE(StepUntil([&] { return Cloud("track_ads_reward").size() == 2; }));
    // The order is part of the check: the showing must be recorded before the view.
    json rewards = Cloud("track_ads_reward");
    EXPECT_TRUE(rewards[0]["params"].contains("adshow"));
    EXPECT_TRUE(rewards[1]["params"].contains("adviewed"));
    EXPECT_EQ(rewards[1]["params"].value("source", ""), "win_collect_x2_coin");
    ASSERT_TRUE(StepUntil([&] { return Cloud("ad_impression").size() == 1; }));
    json impression = Cloud("ad_impression")[0]["params"];
    EXPECT_EQ(impression.value("ad_source", ""), "LocalNetA");
    EXPECT_DOUBLE_EQ(impression.value("value", 0.0), 0.018);
    ASSERT_TRUE(StepUntil([&] { return Stored("ads_log").size() >= 2; }));
    auto logs = Stored("ads_log");
    EXPECT_EQ(logs[0]["actionType"], "1");
    EXPECT_EQ(logs[1]["actionType"], "3");
    EXPECT_EQ(logs[1]["adWhere"], "win_collect_x2_coin");
    // Fetches the list anew at each call, which lets StepUntil poll with it; an entry without a
    // token reads as "" and does not match.
    auto hasToken = [&](const std::string& token) {
        for (const auto& e : backend->GetJson("/__admin/attribution/events?kind=event"))
            if (e.value("eventToken", "") == token) return true;
        return false;
    };
    ASSERT_TRUE(StepUntil([&] { return hasToken("qm7tzd"); }));
    json impressions = backend->GetJson("/__admin/ads/impressions");
    std::vector<std::string> kinds;
    for (const auto& i : impressions) kinds.push_back(i.value("event", ""));
    // Sorted so that the order of arrival does not matter. Comparing the whole list also rules out
    // a second reward or any further kind of event.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::string>{"display", "hidden", "reward"}));
    EXPECT_FALSE(backend->GetJson("/__admin/attribution/events?kind=ad_revenue").empty());
}

TEST_F(FlowAdsTest, WithNoFillTheNextResultsX2ButtonOpensThePopupAndGrantsNothing) {
    // Put in place before Boot, so the first load already gets the 204 answer without an ad.
    ASSERT_EQ(
        backend
            ->PostJson("/__admin/faults",
                       {{"path", "/ads/v1/load"}, {"status", 204}, {"body", {{"fill", false}}}})
            .is_object(),
        true);
    Boot();
    WinPopup* win = WinTheFirstBattle();
    ASSERT_NE(win, nullptr);
    // Give the first loads their time: none fills.
    StepUntil([] { return false; }, 1.0);
    RunSeconds(6);
    const int64_t before = Data()->coin->Quantity();
    ASSERT_TRUE(Click("X2CoinButton"));
    ASSERT_NE(WaitForPopup<AdNotReadyYetPopup>(), nullptr);
    Frames(30);
    ASSERT_TRUE(Click("CloseButton"));
    Frames(30);
    EXPECT_EQ(Data()->coin->Quantity(), before);
    EXPECT_EQ(Data()->NumberRewardedAdsViewed(), 0);
    // Dismissing the popup must leave the win uncollected, so that its coins have been neither
    // granted nor used up.
    EXPECT_FALSE(win->Collected());
}

TEST_F(FlowAdsTest, TheClosedWrapperCountsThenGrantsAndAnEmptyPlacementLogsNoSdkEvent) {
    UseRewardedUnit(1, {{{"networkName", "LocalNetA"}, {"revenue", 0.018}}});
    Boot();
    ASSERT_TRUE(RewardedReady());
    AdsController* ads = AdsController::Instance();
    // Starting from 4 shows when the view is counted: the close callback reads 5 only if the count
    // was raised before it ran.
    Data()->SetNumberRewardedAdsViewed(4);
    // Records both callbacks in sequence; the comparison below fails on a swapped order as well as
    // on a callback that runs twice or not at all.
    std::vector<std::string> order;
    ads->ShowRewardedAd(
        [&] { order.push_back("earned"); },
        [&] {
            // The count and the attribution event come before the grant; the interval after.
            order.push_back("closed " + std::to_string(Data()->NumberRewardedAdsViewed()));
            // MinValue stands for an interval not yet started. It must still be there inside the
            // callback and be gone a few frames after.
            EXPECT_EQ(ads->TimeResetInterstitial(), DateTime::MinValue());
        },
        "");
    ASSERT_TRUE(StepUntil([] { return Input::FindUIObject("AdCloseButton") != nullptr; }, 5));
    RunSeconds(1.2);
    ASSERT_TRUE(Click("AdCloseButton"));
    Frames(3);
    EXPECT_EQ(order, (std::vector<std::string>{"earned", "closed 5"}));
    EXPECT_NE(ads->TimeResetInterstitial(), DateTime::MinValue());
    ASSERT_TRUE(StepUntil([&] { return Cloud("track_ads_reward").size() == 2; }));
    // The fallback "?" tells a missing source from one that is present and empty.
    for (const auto& e : Cloud("track_ads_reward")) EXPECT_EQ(e["params"].value("source", "?"), "");
    auto tokens = [&] {
        std::vector<std::string> out;
        for (const auto& e : backend->GetJson("/__admin/attribution/events?kind=event"))
            out.push_back(e.value("eventToken", ""));
        return out;
    };
    // Waiting for this event first shows that the view's records are reaching the backend, which
    // gives the check for an absent ad log its meaning.
    ASSERT_TRUE(StepUntil([&] {
        auto t = tokens();
        return std::find(t.begin(), t.end(), "zr3fua") != t.end();
    }));
    // The condition never holds, so this just keeps stepping for half a second, giving a wrongly
    // sent ad log time to arrive.
    StepUntil([] { return false; }, 0.5);
    EXPECT_TRUE(Stored("ads_log").empty()) << "no SDK ad log without a placement";
}

TEST_F(FlowAdsTest, OfflineALoadedAdIsNotShown) {
    UseRewardedUnit(1, {{{"networkName", "LocalNetA"}, {"revenue", 0.018}}});
    Boot();
    ASSERT_TRUE(RewardedReady());
    // A ready ad is not loaded again.
    const size_t loads = backend->RecordedCount("/ads/v1/load");
    MaxAdsController::Instance()->LoadRewardedVideo();
    Frames(5);
    EXPECT_EQ(backend->RecordedCount("/ads/v1/load"), loads);

    // Cut off only once an ad is ready, so the refusal comes from reachability and not from a
    // missing ad.
    NetworkReachability::SetOverrideForTests(false);
    // One flag serves both callbacks: a refused ad must report neither a reward nor a close.
    bool called = false;
    AdsController::Instance()->ShowRewardedAd([&] { called = true; }, [&] { called = true; },
                                              "x2_speed");
    ASSERT_NE(WaitForPopup<AdNotReadyYetPopup>(), nullptr);
    EXPECT_FALSE(AdMediation::IsShowingAd());
    Frames(10);
    EXPECT_FALSE(called);
}

TEST_F(FlowAdsTest, InterstitialsWaitForTheirTimelineAndAge) {
    Boot();
    // Remote configuration can outlast the boot on a loaded machine.
    ASSERT_TRUE(StepUntil([] {
        FirebaseServiceController* firebase = FirebaseServiceController::Instance();
        return firebase && firebase->RemoteConfigLoaded();
    }));
    AdsController* ads = AdsController::Instance();
    ASSERT_TRUE(ads->interstitialInfo.has_value()) << "read at the remote-config event";
    // Set after the remote configuration has arrived, or its event could replace these values. The
    // last two are the timeline and age from which interstitials are shown.
    ads->interstitialInfo = InterstitialInfo{true, 0, 0, 1, 2};
    // Age counts only within the required timeline: 0/9 stays shut despite its high age, and 2/0
    // is open despite its low one.
    struct Case {
        int timeline, age;
        bool shown;
    } cases[] = {{0, 9, false}, {1, 1, false}, {1, 2, true}, {2, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeline) + "_" + std::to_string(c.age));
        // An ad is ready in each round, so when none is shown the progress is the reason.
        ASSERT_TRUE(
            StepUntil([] { return MaxAdsController::Instance()->IsInterstitialAdsReady(); }));
        Data()->SetCurrentTimeline(c.timeline);
        Data()->SetCurrentAge(c.age);
        bool closed = false;
        ads->ShowInterstitial([&] { closed = true; }, "test");
        EXPECT_EQ(AdMediation::IsShowingAd(), c.shown);
        // When no ad is shown, the callback has already run by the time the call returns, so the
        // caller's flow goes on; otherwise it waits for the close button.
        EXPECT_EQ(closed, !c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(ads->BattlesNeededToShowInterstitial(), 0);
        ASSERT_TRUE(StepUntil([] { return Input::FindUIObject("AdCloseButton") != nullptr; }, 5));
        ASSERT_TRUE(Click("AdCloseButton"));
        Frames(3);
        EXPECT_TRUE(closed);
    }
}

TEST_F(FlowAdsTest, TheRemoteFlagSwitchesToTheLegacyRewardedUnit) {
    // The flag is sent as the text "true", before Boot fetches the configuration.
    ASSERT_EQ(backend->PutJson("/__admin/cloud/remote-config",
                               {{"values", {{"use_old_ad_reward_unit_id", "true"}}}}),
              200);
    Boot();
    MaxAdsController* max = MaxAdsController::Instance();
    // The unit follows the flag once remote configuration has arrived, which may take a while.
    EXPECT_TRUE(StepUntil([max] { return max->GetRewardVideoAdUnitId() == "3f9a1c0b7e2d4a65"; }))
        << max->GetRewardVideoAdUnitId();
    ASSERT_TRUE(RewardedReady());
    EXPECT_TRUE(AdMediation::IsRewardedAdReady("3f9a1c0b7e2d4a65"));
    // Readiness is kept per unit: the ad loaded for the legacy unit does not make the one from the
    // settings ready.
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("local-rewarded"));
}

}  // namespace
