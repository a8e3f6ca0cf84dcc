// The ad-mediation and attribution stand-ins against the services on loopback: fills, no
// fills, errors and dropped loads; the events of a shown ad in their order, from the frame
// loop; the panel that freezes the game; impressions reported once; attribution's session,
// event results, and reports kept in the data folder until the service takes them.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "support/CloudTestBackend.h"
#include "support/EngineTest.h"

namespace {

using nlohmann::json;

// Runs the ad and attribution clients against a real HTTP server on loopback, whose answers and
// faults the tests set through its admin paths. Both clients find the server by environment
// variables and keep static state, so they are reset whenever the address is set. The ad events
// are written down as short strings, and whole lists are compared, so order and duplicates count
// as well. Nothing arrives until frames are stepped, which is why the tests wait for a condition
// or run a few frames before they look.
class AdMediationNetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        KeyValueStore::OpenInMemory();
        backend = std::make_unique<CloudTestBackend>();
        backend->Start();
        // The address is known only once the server has started, and the handlers must be added
        // last because the reset inside PointAt drops them.
        PointAt(backend->server->BaseUrl());
        Watch();
    }
    void TearDown() override {
        // Both clients are reset while the server and the store still exist. This also drops the
        // handlers, which hold a pointer to this fixture.
        AdMediation::ResetForTests();
        Attribution::ResetForTests();
        unsetenv(AdMediationSettings::kUrlEnvironment);
        unsetenv(AttributionSettings::kUrlEnvironment);
        backend.reset();
        KeyValueStore::Close();
        EngineTest::TearDown();
    }
    static void PointAt(const std::string& url) {
        // The final 1 overwrites a value that is already set, which matters when a test points the
        // clients at a server again.
        setenv(AdMediationSettings::kUrlEnvironment, url.c_str(), 1);
        setenv(AttributionSettings::kUrlEnvironment, url.c_str(), 1);
        AdMediation::ResetForTests();
        Attribution::ResetForTests();
    }
    // Every rewarded event, by name, in the order raised.
    void Watch() {
        auto& r = AdMediation::Rewarded;
        r.OnAdLoadedEvent.Add([this](auto&, const AdInfo& a) { Note("loaded " + a.networkName); });
        r.OnAdLoadFailedEvent.Add(
            [this](auto&, const AdErrorInfo& e) { Note("load failed " + std::to_string(e.code)); });
        r.OnAdDisplayedEvent.Add([this](auto&, auto&) { Note("displayed"); });
        r.OnAdDisplayFailedEvent.Add([this](auto&, const AdErrorInfo& e, auto&) {
            Note("display failed " + std::to_string(e.code));
        });
        r.OnAdClickedEvent.Add([this](auto&, auto&) { Note("clicked"); });
        r.OnAdHiddenEvent.Add([this](auto&, auto&) {
            Note("hidden");
            // Read inside the handler, as only here can it be seen whether the time scale came
            // back before the event or after it.
            scaleAtHidden = Time::TimeScale();
        });
        r.OnAdReceivedRewardEvent.Add([this](auto&, auto&, auto&) { Note("reward"); });
        // to_string writes six decimals, so a revenue of 0.018 is noted as "revenue 0.018000".
        r.OnAdRevenuePaidEvent.Add(
            [this](auto&, const AdInfo& a) { Note("revenue " + std::to_string(a.revenue)); });
    }
    void Note(std::string what) {
        events.push_back(std::move(what));
        // Once true it stays true. It catches an event raised directly from within a load or show
        // call instead of from the frame loop.
        insideCall = insideCall || inCall;
    }
    void PutUnit(const json& unit) {
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but goes
        // on.
        ASSERT_EQ(backend->PutJson("/__admin/ads/units/u1", unit), 200);
    }
    // Waits for any event, so a failed load ends the wait too and returns false by way of the
    // ready check.
    bool LoadReady() {
        const size_t before = events.size();
        AdMediation::LoadRewardedAd("u1");
        return CloudTestBackend::StepUntil([&] { return events.size() > before; }) &&
               AdMediation::IsRewardedAdReady("u1");
    }
    void Show() {
        // The flag encloses just the call itself, so events raised by later frames do not count as
        // raised inside it.
        inCall = true;
        AdMediation::ShowRewardedAd("u1");
        inCall = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kFrame);
    }
    json Impressions() { return backend->GetJson("/__admin/ads/impressions"); }

    std::unique_ptr<CloudTestBackend> backend;
    std::vector<std::string> events;
    bool inCall = false;
    bool insideCall = false;
    float scaleAtHidden = -1;
};

// One network that fills, with the reward due after one second. That is long enough to close the
// ad early and short enough to sit through.
const json kOneSecondUnit = {{"waterfall", {{{"networkName", "LocalNetA"}, {"revenue", 0.018}}}},
                             {"durationSeconds", 1}};

TEST_F(AdMediationNetTest, LoadsEndInAFillOrTheFailureOfTheirCause) {
    struct Case {
        const char* name;
        // A null value means that no fault is set up for the case.
        json fault;
        std::string expected;
    } cases[] = {
        {"fill", json(), "loaded LocalNetA"},
        {"no fill", json(), "load failed 204"},
        {"server error", {{"path", "/ads/v1/load"}, {"status", 500}}, "load failed -1"},
        {"dropped", {{"path", "/ads/v1/load"}, {"drop", true}}, "load failed -1009"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with fresh clients. The reset drops the old handlers, so Watch has to
        // follow, and calling it again does not note events twice.
        PointAt(backend->server->BaseUrl());
        Watch();
        events.clear();
        // Removes the fault of the case before, which could otherwise spoil this one.
        backend->Raw()->Delete("/__admin/faults");
        // An empty waterfall has no network to ask, which is how the service is made to answer
        // without a fill.
        PutUnit(std::string(c.name) == "no fill" ? json{{"waterfall", json::array()}}
                                                 : kOneSecondUnit);
        if (!c.fault.is_null()) backend->PostJson("/__admin/faults", c.fault);
        inCall = true;
        AdMediation::LoadRewardedAd("u1");
        AdMediation::LoadRewardedAd("u1");  // one load at a time
        inCall = false;
        ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return !events.empty(); }));
        // Extra frames give an unwanted second event time to appear. The comparison with a list of
        // one then shows that the second load call had no effect.
        Frames(3);
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_EQ(AdMediation::IsRewardedAdReady("u1"), c.expected == "loaded LocalNetA");
    }
    EXPECT_FALSE(insideCall);
}

TEST_F(AdMediationNetTest, AWatchedAdFreezesTheGameRewardsAfterItsTimeAndIsHiddenOnClose) {
    PutUnit(kOneSecondUnit);
    ASSERT_TRUE(LoadReady());
    events.clear();
    // A scale other than 1 shows that closing brings back the earlier value and not simply the
    // default.
    Time::SetTimeScale(1.5f);
    Show();
    EXPECT_TRUE(events.empty()) << "events come from the frame loop";
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.018000"}));
    EXPECT_EQ(Time::TimeScale(), 0);
    // Showing uses the ad up, so the next show needs a new load.
    EXPECT_FALSE(AdMediation::IsRewardedAdReady("u1"));
    EXPECT_TRUE(Input::FindUIObject("AdCloseButton")) << "the close button is there from the start";

    const double game = Time::GameTime();
    // Longer than the ad's one second. The ad counts real time, as game time must not move at all
    // meanwhile.
    RunSeconds(1.2);
    EXPECT_EQ(Time::GameTime(), game);
    EXPECT_EQ(events.back(), "reward");
    ASSERT_TRUE(Input::ClickByName("AdClickButton"));
    Frames(2);
    EXPECT_EQ(events.back(), "clicked");
    ASSERT_TRUE(Input::ClickByName("AdCloseButton"));
    Frames(2);
    EXPECT_EQ(events.back(), "hidden");
    EXPECT_FLOAT_EQ(scaleAtHidden, 1.5f) << "the time scale comes back before hidden";
    EXPECT_FALSE(Input::FindUIObject("AdPanel"));
    EXPECT_FALSE(AdMediation::IsShowingAd());
    EXPECT_FALSE(insideCall);

    // Each event of the ad reached the services once.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return Impressions().size() == 4; }));
    std::vector<std::string> kinds;
    for (const auto& i : Impressions()) kinds.push_back(i.value("event", ""));
    // Each is its own request, so they may arrive in any order.
    std::sort(kinds.begin(), kinds.end());
    // Sorting keeps duplicates, so a report sent twice would still break the comparison. Revenue
    // was noted as an event but has no report of its own here.
    EXPECT_EQ(kinds, (std::vector<std::string>{"click", "display", "hidden", "reward"}));
}

TEST_F(AdMediationNetTest, ClosedSoonerTheAdGivesNoReward) {
    PutUnit(kOneSecondUnit);
    ASSERT_TRUE(LoadReady());
    events.clear();
    Show();
    // Ten frames are well short of the second that the reward takes.
    Frames(10);
    ASSERT_TRUE(Input::ClickByName("AdCloseButton"));
    // Runs past the moment the reward would have been due, to show that closing cancels it instead
    // of leaving it to come later.
    RunSeconds(1.5);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed", "revenue 0.018000", "hidden"}));
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(AdMediationNetTest, AShowThatCannotBeDisplayedFails) {
    // Not ready.
    Show();
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"display failed -24"});

    // The unit's ads fail when displayed; the game keeps running.
    PutUnit({{"waterfall", {{{"networkName", "LocalNetA"}, {"revenue", 0.01}}}},
             {"failDisplay", true}});
    events.clear();
    // The load still succeeds for such a unit. The failure comes only when the ad is to be shown.
    ASSERT_TRUE(LoadReady());
    Show();
    Frames(2);
    EXPECT_EQ(events.back(), "display failed -5201");
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(AdMediation::IsShowingAd());

    // A second show while one ad is up is refused; the first goes on.
    PutUnit(kOneSecondUnit);
    ASSERT_TRUE(LoadReady());
    Show();
    Frames(2);
    events.clear();
    // Refused with a code of its own, different from the one for an ad that is not ready, and
    // without closing the ad on display.
    Show();
    Frames(2);
    EXPECT_EQ(events, std::vector<std::string>{"display failed -23"});
    EXPECT_TRUE(AdMediation::IsShowingAd());
}

TEST_F(AdMediationNetTest, AttributionReportsItsSessionAndEventResults) {
    std::vector<AttributionEventResult> ok, failed;
    std::optional<AttributionData> attribution;
    // Set before the start, so that the answer to the first session can already carry it.
    ASSERT_EQ(backend->PutJson("/__admin/attribution/attribution", {{"network", "Lanes Ads"}}),
              200);
    AttributionOptions options;
    options.appToken = "apptoken1234";
    options.onAttributionChanged = [&](const AttributionData& a) { attribution = a; };
    options.onEventSuccess = [&](const AttributionEventResult& r) { ok.push_back(r); };
    options.onEventFailure = [&](const AttributionEventResult& r) { failed.push_back(r); };
    Attribution::AddGlobalCallbackParameter("deviceId", "dev-1");
    Attribution::TrackEvent(AttributionEvent("qm7tzd"));  // before the start: waits for it
    Attribution::Start(options);
    Attribution::TrackEvent(AttributionEvent("BAD"));
    // One result of each kind is expected, and they may come in either order, so the sum is
    // awaited.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return ok.size() + failed.size() == 2; }));
    ASSERT_TRUE(attribution);
    EXPECT_EQ(attribution->network, "Lanes Ads");
    EXPECT_EQ(ok[0].eventToken, "qm7tzd");
    EXPECT_EQ(ok[0].adid, attribution->adid);
    EXPECT_FALSE(ok[0].callbackId.empty());
    EXPECT_EQ(failed[0].eventToken, "BAD");
    EXPECT_EQ(Attribution::PendingCount(), 0u);
    std::string adid;
    Attribution::GetAdid([&](const std::string& a) { adid = a; });
    // The id is handed over through a callback, so frames are run before it is read.
    Frames(2);
    EXPECT_EQ(adid, attribution->adid);
    json events = backend->GetJson("/__admin/attribution/events");
    // The service has kept only the accepted event, so the refused one must not be in this list.
    ASSERT_EQ(events.size(), 1u) << events;
    // A global parameter set before the start is sent along with the event, although the event
    // itself was given none.
    EXPECT_EQ(events[0]["body"]["globalParameters"].value("deviceId", ""), "dev-1");
}

TEST_F(AdMediationNetTest, UnsentReportsWaitInTheDataFolderAndGoAgainWithTheirId) {
    AttributionOptions options;
    options.appToken = "apptoken1234";
    int succeeded = 0;
    options.onEventSuccess = [&](const AttributionEventResult&) { ++succeeded; };
    // The service answers the first report with 503: it stays.
    backend->PostJson("/__admin/faults",
                      {{"path", "/attribution/v1/event"}, {"status", 503}, {"count", 1}});
    Attribution::Start(options);
    Attribution::TrackEvent(AttributionEvent("qm7tzd"));
    // The recorded request alone would not be enough: the answer may still be under way. With
    // nothing in flight either, the 503 has reached the client, and the frames that follow let it
    // be dealt with.
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] {
        return backend->RecordedCount("/attribution/v1/event") == 1 && HttpClient::InFlight() == 0;
    }));
    Frames(3);
    EXPECT_EQ(Attribution::PendingCount(), 1u);
    EXPECT_EQ(succeeded, 0);

    // A new run finds it in the data folder and sends it with the same callback id.
    Attribution::ResetForTests();
    // Counted before the new start, so the report must have been read back from storage, as the
    // reset has dropped what was in memory.
    EXPECT_EQ(Attribution::PendingCount(), 1u);
    Attribution::Start(options);
    ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return succeeded == 1; }));
    EXPECT_EQ(Attribution::PendingCount(), 0u);
    json requests = backend->GetJson("/__admin/requests?path=/attribution/v1/event");
    ASSERT_EQ(requests.size(), 2u);
    // The recorded body is text that itself contains JSON, so it is parsed a second time to reach
    // the callback id.
    auto idOf = [](const json& request) {
        return json::parse(request.value("bodyText", "{}")).value("callbackId", "");
    };
    EXPECT_EQ(idOf(requests[0]), idOf(requests[1]));
    // Two requests but one kept event: the first was answered with the fault and was not stored.
    EXPECT_EQ(backend->GetJson("/__admin/attribution/events").size(), 1u);
}

}  // namespace
