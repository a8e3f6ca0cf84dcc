// The ad layer without an ad service: the mediation controller's back-off and start-up, its
// callbacks, the funnel counters, the callback mirror, the revenue fan-out, the attribution
// tokens and the attribution glue's tracking table.
#include <nlohmann/json.hpp>

#include "core/data/DataController.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DeviceClock.h"
#include "online/adjust/TovraAdjustInfo.h"
#include "online/ads/AdsController.h"
#include "online/ads/MaxAdsController.h"
#include "online/analytics/TovraController.h"
#include "online/max/BaseMaxAdsController.h"
#include "online/max/MAXImpressionTracking.h"
#include "online/max/TovraMaxCounterLog.h"
#include "online/max/TovraMaxInitialization.h"
#include "online/max/TovraMaxTracking.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "sdk/ConfigResponse.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraCore.h"
#include "support/GameTest.h"

namespace {

using nlohmann::json;

// Real controllers run here against mediation events that the tests raise by hand, and the outcome
// is read from the SDK's request queue, the attribution bodies still waiting to be sent, and
// stored keys. Events() moves the whole SDK queue into `queued` and searches there, so events of
// one name stay available after a search for another. A test that wants only new events therefore
// calls Events() and then clears `queued`. The SDK state is static, so it is reset on both sides
// of each test. A derived fixture adds helpers for the attribution glue.
class OnlineAdsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        TovraBehaviour::ResetForTests();
    }
    void TearDown() override {
        TovraBehaviour::ResetForTests();
        GameTest::TearDown();
    }
    void Boot() {
        ASSERT_TRUE(BootToGame());
        // One frame lets events from the end of the boot reach the queue before it is emptied, so
        // that tests count just their own. Attribution's pending bodies are not cleared here.
        Engine::Step(kFrame);
        TovraBehaviour::requestQueue.Clear();
    }
    // The SDK events queued since the last call, of `name` when given.
    std::vector<EventItem> Events(const std::string& name = "") {
        // Everything is taken off the queue whatever its name, and the filter runs on the copy.
        // Since `queued` keeps growing, a later call returns earlier matches again until the test
        // clears it.
        QueuedEvent e;
        while (TovraBehaviour::requestQueue.TryDequeue(e)) queued.push_back(e.item);
        std::vector<EventItem> out;
        for (const auto& item : queued)
            if (name.empty() || item.eventName == name) out.push_back(item);
        return out;
    }
    std::vector<std::string> Tracking() {
        std::vector<std::string> out;
        // Each event becomes one text such as "videoReward load_success", so a single comparison
        // checks both content and order. A missing field becomes an empty text.
        for (const auto& e : Events("ads_tracking"))
            out.push_back(e.Get("adType").value_or("") + " " + e.Get("type").value_or(""));
        return out;
    }
    // The attribution events waiting to be sent, by token.
    static std::vector<std::string> AttributionTokens() {
        // Reading does not consume the bodies, so each call gives the full list so far. Other
        // kinds, such as "ad_revenue", are skipped.
        std::vector<std::string> tokens;
        for (const auto& body : Attribution::PendingBodies()) {
            json j = json::parse(body);
            if (j.value("kind", "") == "event") tokens.push_back(j.value("eventToken", ""));
        }
        return tokens;
    }
    void Frames(int n, double step = kFrame) {
        for (int i = 0; i < n; ++i) Engine::Step(step);
    }
    std::vector<EventItem> queued;
};

TEST_F(OnlineAdsTest, FailedLoadsRetryAfterTwoToTheAttemptSecondsUpToSixtyFour) {
    Boot();
    MaxAdsController* max = MaxAdsController::Instance();
    ASSERT_TRUE(max && max->isInitialized) << "Init runs on the remote-config-loaded event";
    max->AD_REWARD_UNIT_ID = "reward-unit";
    // Game time is noted at each failure, so eight failures give the seven waits compared below.
    std::vector<double> failures;
    AdMediation::Rewarded.OnAdLoadFailedEvent.Add(
        [&](auto&, auto&) { failures.push_back(Time::GameTime()); });
    // Without an ad service every load fails at once.
    max->LoadRewardedVideo();
    // A coarse step keeps the long run short: the waits add up to 190 s of game time, well inside
    // the limit of 400. The tolerance of three steps, 0.15 s, covers the rounding to whole steps.
    const double step = 0.05;
    while (failures.size() < 8 && Time::GameTime() < 400) Frames(1, step);
    ASSERT_EQ(failures.size(), 8u);
    // The wait is two to the power of the attempt, capped at 64: the sixth attempt gives 64, and
    // the seventh would give 128 but stays at 64.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(failures[i + 1] - failures[i], expected[i], 3 * step) << "retry " << i + 1;

    // One success sets the count back: the next failure waits 2 s again.
    AdMediation::Rewarded.OnAdLoadedEvent.Invoke("reward-unit", AdInfo{});
    EXPECT_EQ(max->retryRewardedVideoAttempt, 0);
    // The eighth failure left its own retry scheduled. It is cancelled so that the load below is
    // the one that starts the new series.
    max->CancelInvoke("LoadRewardedVideo");
    failures.clear();
    max->LoadRewardedVideo();
    while (failures.size() < 2 && Time::GameTime() < 800) Frames(1, step);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NEAR(failures[1] - failures[0], 2, 3 * step);

    // No second load while one is under way.
    Events();
    queued.clear();
    // The flag is set by hand to imitate a load in progress. An empty tracking list shows that the
    // second call returned before it reported a "load".
    max->isLoadingRewardVideo = true;
    max->LoadRewardedVideo();
    EXPECT_TRUE(Tracking().empty());
}

TEST_F(OnlineAdsTest, TheFirstLoadsWaitForTheMediationSdkAndTheGameScene) {
    // The start-up hook runs before the first scene; loads wait for "Game", then 2 s and 5 s.
    TovraMaxInitialization::InitMaxSDK();
    // Each entry pairs an ad kind with the real time of its first failure. Without an ad service a
    // load fails at once, so this is also the time the load began.
    std::vector<std::pair<std::string, double>> loads;
    double gameSceneAt = -1;
    // The first failure of each kind (a failed load is tried again 2 s later).
    auto first = [&](const char* kind) {
        // `kind` is captured by value because it is a parameter of the outer lambda and is gone
        // once the handler has been returned, while `loads` is shared by both handlers.
        return [&loads, kind](auto&, auto&) {
            for (const auto& load : loads)
                if (load.first == kind) return;
            loads.emplace_back(kind, Time::RealtimeSinceStartup());
        };
    };
    AdMediation::Interstitial.OnAdLoadFailedEvent.Add(first("inter"));
    AdMediation::Rewarded.OnAdLoadFailedEvent.Add(first("reward"));
    // The scene is loaded directly instead of through Boot(), which would empty the queue and lose
    // the start-up counters checked at the end.
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    for (double t = 0; t < 20 && loads.size() < 2; t += kFrame) {
        Engine::Step(kFrame);
        // The time is taken on the first frame that finds "Game" active, and both delays are
        // measured from it.
        if (gameSceneAt < 0 && SceneManager::ActiveScene()->Name() == "Game")
            gameSceneAt = Time::RealtimeSinceStartup();
    }
    ASSERT_GT(gameSceneAt, 0);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(TovraMaxInitialization::IsInitSuccess());
    EXPECT_EQ(loads[0].first, "inter");
    EXPECT_NEAR(loads[0].second - gameSceneAt, 2, 0.1);
    EXPECT_EQ(loads[1].first, "reward");
    EXPECT_NEAR(loads[1].second - gameSceneAt, 5, 0.1);
    std::vector<std::string> counters;
    // A counter's text travels as the name of a parameter, not as its value, so the names that
    // contain a dot are picked out.
    for (const auto& e : Events("counter_log"))
        for (const auto& p : *e.parameters)
            if (p.name->find('.') != std::string::npos) counters.push_back(*p.name);
    // The number in front is part of the name and not the order of sending: "05" comes before "02"
    // because the interstitial loads at 2 s and the rewarded ad at 5 s.
    EXPECT_EQ(counters,
              (std::vector<std::string>{"00.Start_Init", "01.Init_Success", "05.First_Inter_Load",
                                        "02.First_Rewarded_Load"}));
}

TEST_F(OnlineAdsTest, AShownAdsCallbacksRunOnceAndADisplayFailureEndsItsPlayTimeMark) {
    Boot();
    MaxAdsController* max = MaxAdsController::Instance();
    int closed = 0, earned = 0;
    // The fields a real show would fill are set by hand, since no ad can be shown here. The events
    // below then act on them as they would on a running ad.
    max->isRewardShowing = true;
    max->onAdClosed = [&] { ++closed; };
    max->onUserEarnedReward = [&] { ++earned; };
    max->rewardPlacement = "x2_speed";
    EXPECT_TRUE(max->IsRewardOrInterShowing());
    // Both events are raised twice. Each callback must be dropped once it has run, or a repeat
    // would grant the reward again.
    AdMediation::Rewarded.OnAdReceivedRewardEvent.Invoke("u", AdReward{}, AdInfo{});
    AdMediation::Rewarded.OnAdReceivedRewardEvent.Invoke("u", AdReward{}, AdInfo{});
    AdMediation::Rewarded.OnAdHiddenEvent.Invoke("u", AdInfo{});
    AdMediation::Rewarded.OnAdHiddenEvent.Invoke("u", AdInfo{});
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1) << "a repeated hidden event pays once";
    EXPECT_FALSE(max->IsRewardOrInterShowing());
    EXPECT_TRUE(max->rewardPlacement.empty());

    // A click after the reward logs nothing: the placement is gone.
    Events();
    queued.clear();
    AdMediation::Rewarded.OnAdClickedEvent.Invoke("u", AdInfo{});
    EXPECT_TRUE(Events("ads_log").empty());
    // The click still sets its mark although nothing is logged, and the mark stays until
    // ReleaseMarkAdClick() clears it.
    EXPECT_TRUE(max->IsRewardOrInterClicked());
    max->ReleaseMarkAdClick();
    EXPECT_FALSE(max->IsRewardOrInterClicked());

    // A display failure clears the showing flag and ends the play-time mark.
    TovraBehaviour* sdk = TovraCore::Instance();
    max->isRewardShowing = true;
    // `closed` already stands at 1. If the display failure kept this callback, the hidden event
    // after it would raise the count to 2.
    max->onAdClosed = [&] { ++closed; };
    sdk->OnApplicationPause();
    AdMediation::Rewarded.OnAdDisplayFailedEvent.Invoke("u", AdErrorInfo{}, AdInfo{});
    EXPECT_FALSE(max->isRewardShowing);
    AdMediation::Rewarded.OnAdHiddenEvent.Invoke("u", AdInfo{});
    EXPECT_EQ(closed, 1) << "a failed ad's caller hears nothing";

    // An exception of the caller's callback is logged, and the handler goes on.
    max->onAdClosed = [] { throw std::runtime_error("boom"); };
    EXPECT_NO_THROW(AdMediation::Rewarded.OnAdHiddenEvent.Invoke("u", AdInfo{}));
}

TEST_F(OnlineAdsTest, FunnelCountersGoOncePerLaunchAndAShowWithNothingReadyCallsNothing) {
    Boot();
    MaxAdsController* max = MaxAdsController::Instance();
    bool called = false;
    // Both callbacks set the same flag, so a call of either one would show. The second request
    // checks that the counter is not sent again.
    max->ShowVideoAds([&] { called = true; }, [&] { called = true; }, "x2_speed");
    max->ShowVideoAds([&] { called = true; }, [&] { called = true; }, "x2_speed");
    Frames(3);
    EXPECT_FALSE(called);
    std::vector<std::string> names;
    for (const auto& e : Events("counter_log")) {
        EXPECT_EQ(e.Get("counterType"), "Max_LoadAd");
        // The counter's text is the name of the seventh parameter. at() throws if the event has
        // fewer, so a changed layout fails the test instead of reading past the end.
        names.push_back(e.parameters->at(6).name.value_or(""));
    }
    EXPECT_EQ(names, std::vector<std::string>{"04.First_Rewarded_Show"});
    // A new launch sends it again.
    TovraMaxCounterLog::ResetForTests();
    TovraMaxCounterLog::CounterFirstRewardedShow();
    EXPECT_EQ(Events("counter_log").size(), 2u);
}

TEST_F(OnlineAdsTest, TheMirrorReportsEveryMediationCallbackAndBannerRevenueTwice) {
    Boot();
    // The mirror is started by hand after the boot, so its handlers come after the controller's on
    // the same events. This decides the order of the entries below.
    TovraMaxTracking::Initialize();
    Frames(1);
    Events();
    queued.clear();
    AdMediation::Rewarded.OnAdLoadedEvent.Invoke("r", AdInfo{});
    AdMediation::Rewarded.OnAdReceivedRewardEvent.Invoke("r", AdReward{}, AdInfo{});
    AdMediation::Interstitial.OnAdDisplayFailedEvent.Invoke("i", AdErrorInfo{}, AdInfo{});
    AdMediation::Banner.OnAdRevenuePaidEvent.Invoke("b", AdInfo{});
    AdMediation::MRec.OnAdClickedEvent.Invoke("m", AdInfo{});
    TovraMaxTracking::LoadAd(AdType::videoReward, "r");
    // The controller reloads at a display failure before the mirror reports it.
    EXPECT_EQ(Tracking(),
              (std::vector<std::string>{"videoReward load_success", "interstitial load",
                                        "interstitial show_failed", "banner show_success",
                                        "banner revenue_paid", "MREC click", "videoReward load"}));
    EXPECT_EQ(Events("ads_tracking")[0].Get("adPlatform"), "Applovin");
    EXPECT_EQ(Events("ads_tracking")[0].Get("adUnitId"), "r");
}

TEST_F(OnlineAdsTest, AnImpressionReachesEachChannelItIsGivenTo) {
    Boot();
    auto level = [] { return std::string("1_2"); };
    auto user = [] { return std::string("f"); };
    // The first impression has a level getter but an empty placement, and the second has a
    // placement but no level getter, so each leaves out what the other supplies.
    MAXImpressionTracking::LogImpression("LocalNetA", "u1", "REWARDED", "", 0.018, level, {}, {},
                                         user);
    MAXImpressionTracking::LogImpression("LocalNetB", "u1", "INTER", "home", 0.006, {}, {}, {},
                                         user);
    std::vector<json> revenue;
    for (const auto& body : Attribution::PendingBodies())
        if (json j = json::parse(body); j.value("kind", "") == "ad_revenue") revenue.push_back(j);
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0].value("source", ""), "applovin_max_sdk");
    EXPECT_EQ(revenue[0].value("adRevenueNetwork", ""), "LocalNetA");
    EXPECT_DOUBLE_EQ(revenue[0].value("revenue", 0.0), 0.018);
    EXPECT_EQ(revenue[0].value("currency", ""), "USD");
    // An empty placement leaves the key out altogether instead of sending an empty text.
    EXPECT_FALSE(revenue[0].contains("adRevenuePlacement"));
    EXPECT_EQ(revenue[0]["callbackParameters"].value("ad_format", ""), "REWARDED");
    EXPECT_EQ(revenue[1].value("adRevenuePlacement", ""), "home");
    // Without a target-level getter the SDK hears nothing.
    auto logs = Events("ad_impression_log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].Get("targetLevel"), "1_2");
    // The SDK event and the attribution body name the same mediation differently: "AppLovin" here,
    // "applovin_max_sdk" above.
    EXPECT_EQ(logs[0].Get("adPlatform"), "AppLovin");
    EXPECT_EQ(logs[0].Get("adType"), "REWARDED");
    EXPECT_EQ(logs[0].Get("userType"), "f");
}

TEST_F(OnlineAdsTest, AttributionTokensOfLevelsAndRewardedCounts) {
    Boot();
    TovraController* tovra = TovraController::Instance();
    // The second identical call sends nothing because the first stored its flag, and (1, 0) sends
    // nothing because this method answers to level 0_0 alone. The same holds for (0, 5) passed to
    // the 1_5 method below.
    tovra->AdjustLogStartLevel_0_0(0, 0);
    tovra->AdjustLogStartLevel_0_0(0, 0);
    tovra->AdjustLogStartLevel_0_0(1, 0);
    tovra->AdjustLogWinLevel_0_1(0, 1);
    tovra->AdjustLogStartLevel_0_6(0, 6);
    tovra->AdjustLogStartLevel_1_5(1, 5);
    tovra->AdjustLogStartLevel_1_5(0, 5);
    for (int count = 1; count <= 11; ++count) tovra->AdjustLogNumberRewardedAdsShowed(count);
    // Four tokens come from the levels and the last two from the eleven rewarded counts, so most
    // counts send nothing.
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"qm7tzd", "x2hbnv", "d9kcwr", "7jsyqe",
                                                             "zr3fua", "m5pxle"}));
    for (const char* flag :
         {"Start_Level_0_0", "Win_Level_0_1", "Start_Level_0_6", "Start_Level_1_5"})
        EXPECT_EQ(KeyValueStore::GetInt(flag, 0), 1) << flag;
}

// Reply() raises the configuration event as an answer to the SDK would, and Impression() varies
// nothing but the ad type, the field that the glue's counting depends on.
class AttributionGlueTest : public OnlineAdsTest {
protected:
    // The glue is searched for on each call and not cached, so a test that rebuilds the scene sees
    // the object that is there now.
    TovraAdjustInfo* Glue() { return FindObjectOfType<TovraAdjustInfo>(); }
    void Reply(Environment environment) {
        ConfigResponse reply;
        reply.environment = environment;
        TovraBehaviour::OnGetConfig.Invoke(reply);
    }
    void Impression(const char* adType) {
        TovraAnalytics::AdImpressionLog("0_0", "AppLovin", "LocalNetA", adType, 0.01, "", "f", "");
    }
};

TEST_F(AttributionGlueTest, TwoConfigurationRepliesStartAttributionAndCountImpressionsOnce) {
    Boot();
    ASSERT_TRUE(Glue());
    // Offline the SDK's default configuration answers the facade's request at boot.
    EXPECT_TRUE(Attribution::IsStarted());
    EXPECT_TRUE(Glue()->Started());
    Reply(Environment::Development);
    EXPECT_TRUE(Attribution::IsStarted());
    // The first reply decides the environment: the later Development reply does not replace
    // Production.
    EXPECT_EQ(Glue()->adjustEnvironment, AttributionEnvironment::Production);
    Impression("REWARDED");
    // A count of 1 after one impression shows that the second reply did not subscribe the counting
    // again, which would have made it 2.
    EXPECT_EQ(KeyValueStore::GetInt("tovra_show_ad_reward", 0), 1);
    // "Reward_impression", "Show_reward_1" and the day's first.
    EXPECT_EQ(AttributionTokens(), (std::vector<std::string>{"rwim7a", "shr1wx", "rwday8"}));
}

TEST_F(AttributionGlueTest, ImpressionsCountPerInstallAndPerServerDay) {
    // The clock is pinned one minute before midnight UTC, before the boot, so that start-up and
    // the first impressions fall on the same day.
    DeviceClock::Pin(DateTime(2026, 12, 28, 23, 59, 0, DateTimeKind::Utc));
    Boot();
    Impression("rewarded");
    Impression("reward");
    Impression("REWARDED");
    Impression("inter");
    Impression("nothing-known");
    // All three spellings count as rewarded. The first sends the impression, first-show and daily
    // tokens, the second the impression alone, and the third the impression and the third-show
    // token. "inter" sends its own three, and the unknown type none.
    EXPECT_EQ(AttributionTokens(),
              (std::vector<std::string>{"rwim7a", "shr1wx", "rwday8", "rwim7a", "rwim7a", "shr3yz",
                                        "inim9b", "shf1de", "inday2"}));
    // After midnight UTC the day's event goes again; the count goes on.
    DeviceClock::Advance(120);
    Impression("REWARDED");
    auto tokens = AttributionTokens();
    // The pending list still holds the nine earlier tokens, so the last two are compared. The
    // fourth show has no token of its own, which leaves the impression and the daily one.
    EXPECT_EQ(std::vector<std::string>(tokens.end() - 2, tokens.end()),
              (std::vector<std::string>{"rwim7a", "rwday8"}));
    EXPECT_EQ(KeyValueStore::GetInt("tovra_show_ad_reward", 0), 4);
}

TEST_F(AttributionGlueTest, LevelStartsSendTheirTableEventOncePerInstall) {
    Boot();
    // Of the four calls one sends a token: a win is ignored, the repeated start is already in the
    // stored list, and "9_9" is not in the table.
    TovraAnalytics::OnMainLevelLog.Invoke("0_1", LevelTrackingStatus::win);
    TovraAnalytics::OnMainLevelLog.Invoke("0_1", LevelTrackingStatus::start);
    TovraAnalytics::OnMainLevelLog.Invoke("0_1", LevelTrackingStatus::start);
    TovraAnalytics::OnMainLevelLog.Invoke("9_9", LevelTrackingStatus::start);
    EXPECT_EQ(AttributionTokens(), std::vector<std::string>{"s0b2lr"});
    // The stored list starts with the empty entry an empty text splits into.
    EXPECT_EQ(KeyValueStore::GetString("tovra_adjust_send", ""), ",s0b2lr");
}

TEST_F(AttributionGlueTest, EventResultsAreReportedOnlyInTheSandbox) {
    Boot();
    TovraAdjustInfo* glue = Glue();
    AttributionEventResult result{"Event tracked", "t", "adid1", "qm7tzd", "cb1", false};
    // Each round pairs an environment with its expected number of events: none in Production, and
    // in the Sandbox two, one for the success and one for the failure.
    for (auto [environment, expected] : {std::pair{AttributionEnvironment::Production, 0u},
                                         std::pair{AttributionEnvironment::Sandbox, 2u}}) {
        queued.clear();
        Events();
        queued.clear();
        glue->adjustEnvironment = environment;
        glue->OnEventSuccess(result);
        glue->OnEventFailure(result);
        EXPECT_EQ(
            Events("adjust_event_success_log").size() + Events("adjust_event_fail_log").size(),
            expected);
    }
    // `queued` was last cleared at the start of the Sandbox round, so that round's events can
    // still be found here.
    auto success = Events("adjust_event_success_log");
    ASSERT_EQ(success.size(), 1u);
    EXPECT_EQ(success[0].Get("callbackId"), "cb1");
    EXPECT_EQ(success[0].Get("eventToken"), "qm7tzd");
}

TEST_F(AttributionGlueTest, ADuplicatedTableLoadsNothing) {
    Boot();
    TovraAdjustInfo* glue = Glue();
    EXPECT_EQ(glue->dictPtracking.size(), 20u) << "the shipped table";
    // "a" appears twice, which rejects the whole text: "b" is not kept either, and the twenty
    // entries loaded before are gone.
    glue->LoadPTrackingDict(R"([{"eventName": "a", "eventToken": "t1"},
                                {"eventName": "a", "eventToken": "t2"},
                                {"eventName": "b", "eventToken": "t3"}])");
    EXPECT_TRUE(glue->dictPtracking.empty());
    // An empty stored list is one empty entry, which matches no token.
    EXPECT_EQ(glue->eventOnlyOne, std::vector<std::string>{""});
}

TEST_F(OnlineAdsTest, WithAdsOffARequestGrantsAtOnceAndCountsNothing) {
    Boot();
    AdsController* ads = AdsController::Instance();
    ads->SetShowAds(false);
    std::vector<std::string> order;
    ads->ShowRewardedAd([&] { order.push_back("earned"); }, [&] { order.push_back("closed"); },
                        "x2_speed");
    // The reward comes before the close, the same order as for a real ad, and both have run by the
    // time the call returns, as no frame is stepped in between.
    EXPECT_EQ(order, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_EQ(DataController::Instance()->NumberRewardedAdsViewed(), 0);
    EXPECT_TRUE(Events("ads_log").empty());
    // The minimum date means the interstitial timer was never set: a grant without an ad does not
    // count as an ad seen.
    EXPECT_EQ(ads->TimeResetInterstitial(), DateTime::MinValue());
    // No policy, or ads off: an interstitial's caller goes on at once.
    bool closed = false;
    ads->ShowInterstitial([&] { closed = true; }, "home");
    EXPECT_TRUE(closed);
}

// A controller made from the template, as an app of the SDK would write one.
class TemplateAds : public BaseMaxAdsController {
protected:
    std::string GetRewardVideoAdUnitId() override { return "t-reward"; }
    std::string GetInterstitialAdUnitId() override { return "t-inter"; }
    std::string GetTargetLevel() override { return "3_1"; }
    std::string GetGroup() override { return "g"; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return "f"; }
};

TEST_F(OnlineAdsTest, TheTemplateControllerLoadsOnceStartedAndKeepsOneCallbackPerAd) {
    Boot();
    auto* ads = GameObject::Create("TemplateAds")->AddComponent<TemplateAds>();
    int started = 0;
    // The listener is added before any frame is stepped, so an early start could not be missed.
    ads->OnSdkInitializedEvent.Add([&](const AdMediationConfiguration&) { ++started; });
    Frames(3);
    EXPECT_EQ(started, 0) << "waits for the mediation SDK";
    TovraMaxInitialization::InitMaxSDK();
    Frames(3);
    EXPECT_EQ(started, 1);
    // Without an ad service both first loads failed and wait for their retry.
    EXPECT_EQ(ads->retryRewardedVideoAttempt, 1);
    EXPECT_EQ(ads->retryInterstitialAttempt, 1);
    EXPECT_TRUE(ads->IsInvoking("LoadRewardedVideo"));

    bool called = false;
    ads->ShowVideoAds([&] { called = true; }, [&] { called = true; });
    Frames(2);
    EXPECT_FALSE(called) << "nothing ready, no callback";

    int closed = 0;
    ads->isRewardShowing = true;
    ads->onAdClosed = [&] { ++closed; };
    AdMediation::Rewarded.OnAdHiddenEvent.Invoke("t-reward", AdInfo{});
    AdMediation::Rewarded.OnAdHiddenEvent.Invoke("t-reward", AdInfo{});
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->IsRewardOrInterShowing());

    // Its impressions carry its four texts.
    Events();
    queued.clear();
    AdInfo paid;
    paid.networkName = "LocalNetA";
    paid.adFormat = "REWARDED";
    paid.revenue = 0.02;
    AdMediation::Rewarded.OnAdRevenuePaidEvent.Invoke("t-reward", paid);
    // Other listeners of this shared event may log too, so at least one entry is required and the
    // last is read: the template was created after the game's own controller.
    auto logs = Events("ad_impression_log");
    ASSERT_GE(logs.size(), 1u);
    EXPECT_EQ(logs.back().Get("targetLevel"), "3_1");
    EXPECT_EQ(logs.back().Get("group"), "g");
}

TEST_F(AttributionGlueTest, ALoadingSceneBuiltAgainKeepsTheOneGlue) {
    Boot();
    TovraAdjustInfo* first = Glue();
    ASSERT_TRUE(first);
    // The reference turns empty when its object is destroyed, so it can tell whether the glue
    // survived the second boot, which a plain pointer could not.
    Ref<TovraAdjustInfo> kept(first);
    // A cloud restore reloads the game from "Loading".
    ASSERT_TRUE(BootToGame());
    Engine::Step(kFrame);
    EXPECT_TRUE(kept);
    EXPECT_EQ(FindObjectOfType<TovraAdjustInfo>(), kept.Get());
    // A later configuration reply (the SDK asked again) finds one glue, already started.
    Reply(Environment::Production);
    TovraAnalytics::AdImpressionLog("0_0", "AppLovin", "LocalNetA", "REWARDED", 0.01, "", "f", "");
    // A second glue, or a second start of the same one, would have counted this impression twice.
    EXPECT_EQ(KeyValueStore::GetInt("tovra_show_ad_reward", 0), 1);
}

}  // namespace
