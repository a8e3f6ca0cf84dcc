// The in-house ads against the services: the four calls, downloads into "adinhouse" within
// their limits, hostile names, shows and their reports, and the ad manager's choice of side.
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "SdkTestSupport.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "platform/browser/UrlOpener.h"
#include "sdk/AdInhouseController.h"
#include "sdk/CustomAdsController.h"
#include "sdk/TovraAdViews.h"
#include "sdk/TovraAdsIcon.h"
#include "sdk/TovraInterstitialAds.h"
#include "sdk/TovraVideoAds.h"
#include "support/TestPng.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Creatives from a stand-in host: pictures, a film strip, a slow one and an oversized one.
class CreativeHost {
public:
    // The routes are registered before the server listens, and the constructor returns only once
    // it is running, so a test may call Url as soon as the fixture exists.
    CreativeHost() {
        server_.Get("/slow.png", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The reply is held back for up to 5 seconds. The wait gives up the lock while it
            // sleeps and ends early once stopping_ is set, so tearing the host down does not have
            // to sit out the rest of the delay.
            wake_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
            res.set_content(TestPng::Flat(4, 4, 0xFFFFFFFFu), "image/png");
        });
        server_.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            // 9u << 20 is 9,437,184 bytes. The body is no picture either, but the test expects the
            // size message, so the limit has to be met before the bytes are judged as an image.
            res.set_content(std::string(9u << 20, 'x'), "image/png");
        });
        server_.Get("/junk.png", [](const httplib::Request&, httplib::Response& res) {
            // The status and content type look like a good picture, so only a look at the bytes
            // themselves can reject this one.
            res.set_content("<html>not a picture</html>", "image/png");
        });
        // Every path below /ok/ gets the same 8x8 picture, which lets each creative have a URL of
        // its own without another route.
        server_.Get(R"(/ok/(.*))", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(TestPng::Flat(8, 8, 0x00FF00FFu), "image/png");
        });
        server_.Get("/strip.png", [](const httplib::Request&, httplib::Response& res) {
            // The text entry is what makes this picture a video: 60 frames at 4 per second play
            // for 15 seconds.
            res.set_content(
                TestPng::Flat(64, 16, 0x3366FFFFu, {{"lane-video", "frames=60;fps=4;cols=8"}}),
                "image/png");
        });
        // The system picks a free port, so test processes running side by side do not collide.
        // Binding happens before the thread starts, so port_ is already set when Url reads it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: waiting handlers are woken first, then the server stops, then the thread
    // is joined. The mutex and the condition variable are destroyed before server_, being declared
    // after it, so no handler may still be running when the members go.
    ~CreativeHost() {
        {
            // The flag changes under the lock so that a handler between testing it and falling
            // asleep cannot miss the wake-up.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Guarded by mutex_; it goes from false to true once and is never set back.
    bool stopping_ = false;
};

// Fixture for ads against the test server. The creative host is a member, so it is up before SetUp
// runs and goes down only after TearDown.
class AdsNetTest : public SdkNetTest {
protected:
    void SetUp() override {
        SdkNetTest::SetUp();
        // Both controllers keep state outside their instances, so it is reset before and after
        // each test to keep one test from seeing another's.
        AdInhouseController::ResetForTests();
        CustomAdsController::ResetForTests();
        // The process id and the test name keep parallel runs apart; the removal below clears what
        // an earlier run with the same id may have left.
        data = fs::temp_directory_path() /
               ("ads-net-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
        DataFolder::SetCurrent(data);
        CanvasScaler::SetScreenSize(1080, 1920);
        auto opener = std::make_unique<RecordingUrlOpener>();
        // The plain pointer is taken before the move, which leaves opener null. It owns nothing
        // and must not be used once TearDown has installed another opener.
        opened = opener.get();
        UrlOpener::Install(std::move(opener));
        sdk = StartSdk(Settings());
        // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_NE(sdk, nullptr);
        admin = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        SceneManager::RegisterScene("Ads", [](Scene&) {});
        SceneManager::LoadScene("Ads");
    }
    void TearDown() override {
        AdInhouseController::ResetForTests();
        CustomAdsController::ResetForTests();
        UrlOpener::Install(nullptr);
        SdkNetTest::TearDown();
        // The current folder is cleared before its directory is deleted, and after the base
        // fixture has shut down.
        DataFolder::SetCurrent({});
        fs::remove_all(data);
    }
    // The assertions return from this helper only. A failed Put marks the test as failed, but the
    // caller goes on with its next line.
    void Put(const std::string& path, const json& body) {
        auto result = admin->Put(path, body.dump(), "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << path << ": " << result->body;
    }
    // A failed request reads as an empty list, so a StepUntil that polls this simply tries again.
    json Interactions() {
        auto result = admin->Get("/__admin/sdk/ads/interactions");
        return result ? json::parse(result->body) : json::array();
    }
    AdInhouseController* MakeController() {
        // One second is well below the 5 seconds of the slow creative, so a test can tell the
        // client's time-out from the host finally answering.
        auto* controller =
            GameObject::Create("AdInhouseController")->AddComponent<AdInhouseController>();
        controller->downloadTimeoutSeconds = 1;
        return controller;
    }
    fs::path Ads() const { return data / "adinhouse"; }

    fs::path data;
    TovraCore* sdk = nullptr;
    std::unique_ptr<httplib::Client> admin;
    RecordingUrlOpener* opened = nullptr;
    CreativeHost host;
};

// Follows one creative through its whole life. The campaigns are in place before the login because
// the loads come after it; then a show empties its slot, is reported and asks for a new creative.
TEST_F(AdsNetTest, AfterLoginTheSlotsAreFilledShownOnceReportedAndLoadedAgain) {
    Put("/__admin/sdk/ads/campaigns/1", {{"id", "c-icon"},
                                         {"ads",
                                          {{{"type", 1},
                                            {"name", "icon.png"},
                                            {"url", host.Url("/ok/i")},
                                            {"installLink", "https://example.com/i"}}}}});
    // The link is deliberately not http(s): the click further down must be reported without
    // opening anything.
    Put("/__admin/sdk/ads/campaigns/4", {{"id", "c-full"},
                                         {"ads",
                                          {{{"type", 4},
                                            {"name", "full.png"},
                                            {"url", host.Url("/ok/f")},
                                            {"installLink", "javascript:alert(1)"}}}}});
    // A video campaign with both forms fills both video slots.
    Put("/__admin/sdk/ads/campaigns/6",
        {{"id", "c-video"},
         {"ads",
          {{{"type", 6}, {"name", "vp.png"}, {"url", host.Url("/strip.png")}},
           {{"type", 7}, {"name", "vl.png"}, {"url", host.Url("/strip.png")}}}}});
    AdInhouseController* ads = MakeController();
    LogIn(sdk);
    // The screen is 1080x1920, so IsVideoRewardAdsReady answers for the portrait video; the
    // landscape slot has to be looked at directly.
    ASSERT_TRUE(StepUntil([&] {
        return ads->adsStore.GetIconAd() && ads->adsStore.GetInterstitialAd() &&
               ads->IsVideoRewardAdsReady() && ads->adsStore.videoLandscape.has_value();
    })) << AllLogs();
    EXPECT_TRUE(fs::is_regular_file(Ads() / "vp.png"));
    // The store was written after each finished download.
    auto stored = TovraAdsStore::FromJsonText(KeyValueStore::GetString("tovra_ads_inhouse"),
                                              Ads().string(), nullptr);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->videoPortrait.has_value());

    // The question mark is added even when there is no query, which is why the config request
    // below reads "/api/ads/config?".
    auto paths = [&](const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& r : Received(prefix)) out.push_back(r.path + "?" + r.query);
        return out;
    };
    EXPECT_EQ(paths("/api/ads/config"), (std::vector<std::string>{"/api/ads/config?"}));
    // Sent side by side: in any order.
    auto loads = paths("/api/ads/load");
    std::sort(loads.begin(), loads.end());
    // Type 7 was never asked for: the single type 6 reply filled both video slots.
    EXPECT_EQ(loads, (std::vector<std::string>{"/api/ads/load?type=1", "/api/ads/load?type=4",
                                               "/api/ads/load?type=6"}));
    for (const auto& r : Received("/api/ads/"))
        EXPECT_EQ(r.Header("Authorization").value_or(""), RecordedBearer(sdk->GetAccessToken()));

    // A full-screen show: spawned, reported, the slot requested again; the click opens only
    // an http(s) link.
    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; });
    // Checked before any frame runs: the show itself takes the creative out of its slot, so the
    // same one cannot be shown twice.
    EXPECT_FALSE(ads->adsStore.GetInterstitialAd());
    ASSERT_TRUE(StepUntil([&] { return Interactions().size() == 1; }));
    EXPECT_EQ(Interactions()[0]["act"], 1);
    EXPECT_EQ(Interactions()[0]["campId"], "c-full");
    EXPECT_EQ(Interactions()[0]["type"], 4);
    // The body is compared as text, so the order of its keys counts as well as the values.
    EXPECT_EQ(Received("/api/ads/interact")[0].body, R"({"campId":"c-full","act":1,"type":4})");
    EXPECT_EQ(paths("/api/ads/load").back(), "/api/ads/load?type=4");
    ASSERT_TRUE(Input::ClickByName("TovraInterstitialAdsVertical/AdsImage"));
    ASSERT_TRUE(StepUntil([&] { return Interactions().size() == 2; }));
    EXPECT_EQ(Interactions()[1]["act"], 2);
    // By now the click's report has arrived, so the click has been handled and an opened link
    // would already be recorded.
    EXPECT_TRUE(opened->Opened().empty());
    // The close button appears only when the countdown has run out, so clicking it needs this wait
    // first.
    RunSeconds(5.2);
    ASSERT_TRUE(Input::ClickByName("TovraInterstitialAdsVertical/btnClose"));
    Engine::Step(kFrame);
    EXPECT_EQ(closed, 1);

    // The slot again holds the cached file without a second download.
    ASSERT_TRUE(StepUntil([&] { return ads->adsStore.GetInterstitialAd() != nullptr; }));

    // An empty slot: the load-fail event with its type's name, no report, loaded again.
    std::string failure;
    AdInhouseController::OnAdLoadFailEvent.Add(
        [&](const std::exception& e) { failure = e.what(); });
    // The slot is emptied by hand to reach the failure path. On this portrait screen the show
    // looks for the portrait video, hence the name in the message.
    ads->adsStore.videoPortrait.reset();
    int rewards = 0;
    ads->ShowVideoAds([&] { ++rewards; }, nullptr);
    // No frame is stepped between the show and this check, so the event has to be raised inside
    // ShowVideoAds itself.
    EXPECT_EQ(failure, "Load Ad VideoAdPortrait failed");
    // Leaves time for a wrongly sent report to arrive; the count must stay at the two from the
    // full-screen show.
    StepSeconds(0.3);
    EXPECT_EQ(Interactions().size(), 2u);
}

// One campaign carries creatives of several types, each bad in its own way: five names that must
// not become paths, then a time-out, an oversized reply, a body that is no picture, and a still
// picture offered as a video.
TEST_F(AdsNetTest, DownloadsStayInTheFolderWithinTheirLimits) {
    Put("/__admin/sdk/ads/campaigns/6",
        {{"id", "c"},
         {"ads",
          {{{"type", 6}, {"name", "../escape.png"}, {"url", host.Url("/strip.png")}},
           {{"type", 6}, {"name", "/tmp/abs.png"}, {"url", host.Url("/strip.png")}},
           {{"type", 6}, {"name", "a/b.png"}, {"url", host.Url("/strip.png")}},
           {{"type", 6}, {"name", ".."}, {"url", host.Url("/strip.png")}},
           {{"type", 6}, {"name", ""}, {"url", host.Url("/strip.png")}},
           {{"type", 1}, {"name", "slow.png"}, {"url", host.Url("/slow.png")}},
           {{"type", 2}, {"name", "big.png"}, {"url", host.Url("/big.png")}},
           {{"type", 3}, {"name", "junk.png"}, {"url", host.Url("/junk.png")}},
           {{"type", 7}, {"name", "still.png"}, {"url", host.Url("/ok/still")}}}}});
    AdInhouseController* ads = MakeController();
    LogIn(sdk);
    // A further type 6 load on top of the three that follow the login, which makes the four
    // awaited below.
    ads->LoadAds(TovraAdsType::VideoAdPortrait);
    auto start = std::chrono::steady_clock::now();
    // An idle client alone proves little, as it is also idle before the first request; the count
    // of loads shows that the work has really begun. The result is not asserted, since the checks
    // below decide.
    StepUntil([&] { return HttpClient::InFlight() == 0 && Received("/api/ads/load").size() >= 4; },
              4);
    StepSeconds(0.2);
    // The slow creative ended at its 1 s time-out, not the host's 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_TRUE(Logged(LogLevel::Warning, "unsafe file"));
    EXPECT_TRUE(Logged(LogLevel::Error, "slow.png failed"));
    EXPECT_TRUE(Logged(LogLevel::Error, "big.png failed: the reply is larger than"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "junk.png is not a usable creative"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "still.png is not a usable creative"));
    // Nothing was written anywhere, inside the folder or out of it.
    EXPECT_FALSE(fs::exists(data / "escape.png"));
    // Joining an absolute path to a folder with std::filesystem drops the folder, so this name
    // would have been written exactly as given.
    EXPECT_FALSE(fs::exists("/tmp/abs.png"));
    // The folder may never have been made; if it was, it must hold no partial file either.
    EXPECT_TRUE(!fs::exists(Ads()) || fs::is_empty(Ads()));
    EXPECT_FALSE(ads->adsStore.icon || ads->adsStore.banner || ads->adsStore.square ||
                 ads->adsStore.videoLandscape);
}

// For each show the manager asks the service which side goes first, tries that side, and turns to
// the other when it has nothing ready.
TEST_F(AdsNetTest, TheManagerAsksWhichSideGoesFirstAndFallsBack) {
    // Stands in for an outside ad provider: it counts its calls and runs the callbacks at once, so
    // a show is over by the time it returns.
    struct Stub : Behaviour, IAdsInterface {
        bool ready = false;
        int videos = 0, interstitials = 0, loads = 0;
        void LoadRewardedVideo() override { ++loads; }
        bool IsVideoRewardAdsReady() override { return ready; }
        void ShowVideoAds(std::function<void()> reward, std::function<void()> closed) override {
            ++videos;
            if (reward) reward();
            if (closed) closed();
        }
        bool IsInterstitialAdsReady() override { return ready; }
        void LoadInterstitial() override { ++loads; }
        void ShowInterstitial(std::function<void()> closed) override {
            ++interstitials;
            if (closed) closed();
        }
    };
    LogIn(sdk);
    GameObject* managerObject = GameObject::Create("CustomAdsController");
    // The in-house controller is a child like the stubs, yet the list of outside controllers must
    // hold just the two stubs after the first frame.
    auto* inHouse =
        GameObject::Create("InHouse", managerObject)->AddComponent<AdInhouseController>();
    auto* first = GameObject::Create("First", managerObject)->AddComponent<Stub>();
    auto* second = GameObject::Create("Second", managerObject)->AddComponent<Stub>();
    auto* manager = managerObject->AddComponent<CustomAdsController>();
    manager->adInhouseController.Reset(inHouse);
    Engine::Step(kFrame);
    ASSERT_EQ(manager->adOutHouseController.size(), 2u);
    EXPECT_EQ(CustomAdsController::Instance(), manager);
    // A full-screen creative the in-house side can show.
    fs::create_directories(Ads());
    // The loop fills the slot without a download, so its file must exist already. The temporary
    // stream closes at the end of the statement, so the bytes are on disk by then.
    std::ofstream(Ads() / "f.png", std::ios::binary) << TestPng::Flat(8, 8, 0xFFFFFFFFu);

    struct Case {
        const char* source;
        bool inHouseReady, secondReady;
        // Who shows: 'i' in-house, 's' the second stub, '-' nobody.
        char shows;
        bool warnedOutHouse;
    } cases[] = {
        {"0", true, true, 'i', false}, {"0", false, true, 's', false},
        {"1", true, true, 's', false}, {"1", true, false, 'i', true},
        {"2", true, false, 'i', true}, {"1", false, false, '-', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("source ") + c.source + " shows " + c.shows);
        Put("/__admin/sdk/ads/source/4", {{"source", c.source}});
        // The warning is looked for in the log after each case, so lines from the case before must
        // be gone.
        logs.clear();
        second->ready = c.secondReady;
        second->interstitials = 0;
        // Emptied every time, since a creative left from an earlier case would make the in-house
        // side ready when the case says it is not.
        inHouse->adsStore.adFullPortrait.reset();
        if (c.inHouseReady)
            inHouse->adsStore.UpdateAdsData({"c", {}}, AdsItem{4, "", "f.png", ""}, Ads().string());
        int completed = 0, none = 0;
        // The server's record grows across the cases, so each one counts only what was added since
        // this point.
        size_t shownBefore = Received("/api/ads/interact").size();
        manager->ShowInterstitial([&] { ++completed; }, nullptr, [&] { ++none; });
        // For an in-house show the first callback comes while the view is still open, as the view
        // is closed only further down.
        ASSERT_TRUE(StepUntil([&] { return completed + none > 0; }));
        StepSeconds(0.2);
        EXPECT_EQ(second->interstitials, c.shows == 's' ? 1 : 0);
        // The first stub is never ready, so the manager has to pass over it to reach the second.
        EXPECT_EQ(first->interstitials, 0);
        // Only in-house shows are reported to the service; a stub's show must add nothing.
        EXPECT_EQ(Received("/api/ads/interact").size() - shownBefore, c.shows == 'i' ? 1u : 0u);
        EXPECT_EQ(none, c.shows == '-' ? 1 : 0);
        EXPECT_EQ(Logged(LogLevel::Warning, "No Ads OutHouse"), c.warnedOutHouse);
        // An in-house view stays up until it is closed, and would otherwise still be there in the
        // next case.
        if (auto* view = Input::FindUIObject("TovraInterstitialAdsVertical"))
            view->GetComponent<TovraInterstitialAds>()->OnClickClose();
        Engine::Step(kFrame);
    }
    EXPECT_TRUE(manager->CanShowAds("anything"));
    // A second manager in a later scene removes itself.
    Ref<CustomAdsController> later(
        GameObject::Create("Later")->AddComponent<CustomAdsController>());
    // The frames let the newcomer find the existing instance and go. The Ref reads as empty once
    // its object is destroyed, where a plain pointer would dangle.
    Engine::Step(kFrame);
    Engine::Step(kFrame);
    EXPECT_FALSE(later);
    EXPECT_EQ(CustomAdsController::Instance(), manager);
}

// No campaign is set up here, so the icon slot stays empty and the widget has a reason to ask.
TEST_F(AdsNetTest, AnIconWidgetWithoutAnIconAsksForOneOnce) {
    AdInhouseController* ads = MakeController();
    LogIn(sdk);
    // Lets the icon request that follows the login arrive first, so that it is part of the count
    // taken before the widget exists.
    StepSeconds(0.5);
    auto iconLoads = [&] {
        size_t n = 0;
        for (const auto& r : Received("/api/ads/load")) n += r.query == "type=1";
        return n;
    };
    size_t before = iconLoads();
    (void)ads;
    GameObject* canvas = Canvas::Create("C")->GetGameObject();
    GameObject* widget = TovraAdViews::CreateIcon(canvas, {0, 0});
    // Shortened before the first frame. The 1.5 seconds below go past it with many frames to
    // spare, so asking on every frame would push the count beyond one.
    widget->GetComponent<TovraAdsIcon>()->delay = 1;
    StepSeconds(1.5);
    EXPECT_EQ(iconLoads(), before + 1);
    EXPECT_FALSE(widget->FindChild("IconBackground")->ActiveSelf());
}

}  // namespace
