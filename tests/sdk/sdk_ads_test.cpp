// The in-house ads without a network: orientation, ad-source replies, cache names and the
// stored slots, the folder clean-up, the views' countdowns on real time, and a video that
// cannot play.
#include <filesystem>
#include <fstream>

#include "SdkTestSupport.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAdViews.h"
#include "sdk/TovraInterstitialAds.h"
#include "sdk/TovraVideoAds.h"
#include "support/TestPng.h"

namespace {

namespace fs = std::filesystem;

// Fixture for ads without a server: creatives are files written straight into a temporary folder,
// and the store or a view is handed them directly.
class AdsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        AdInhouseController::ResetForTests();
        folder = fs::temp_directory_path() /
                 ("ads-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        // The subfolder is made up front because an output stream does not create missing
        // directories, and Write would fail silently.
        fs::create_directories(folder / "adinhouse");
        SceneManager::RegisterScene("Ads", [](Scene&) {});
        SceneManager::LoadScene("Ads");
        CanvasScaler::SetScreenSize(1080, 1920);
    }
    void TearDown() override {
        AdInhouseController::ResetForTests();
        SdkTest::TearDown();
        fs::remove_all(folder);
        // The screen size outlives the test, and some tests change it, so the portrait size is put
        // back.
        CanvasScaler::SetScreenSize(1080, 1920);
    }
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // its path is returned.
    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / "adinhouse" / name, std::ios::binary) << bytes;
        return (folder / "adinhouse" / name).string();
    }
    // Builds the record without looking at the disk, so it can also describe a creative whose file
    // is missing.
    TovraAdsData Creative(TovraAdsType type, const std::string& name) {
        return {"camp", type, name, "https://example.com/install",
                (folder / "adinhouse" / name).string()};
    }
    std::string Strip() {
        // 60 frames at 4 per second last 15 seconds, as long as the longest countdown tested.
        return TestPng::Flat(64, 16, 0x3366FFFFu, {{"lane-video", "frames=60;fps=4;cols=8"}});
    }
    fs::path folder;
};

// Only a screen taller than it is wide counts as portrait; the square 1000x1000 case goes to
// landscape.
TEST_F(AdsTest, TheScreenShapePicksTheFullScreenAndVideoForms) {
    struct Case {
        int w, h;
        TovraAdsType full, video;
    } cases[] = {
        {1080, 1920, TovraAdsType::AdFullPortrait, TovraAdsType::VideoAdPortrait},
        {1920, 1080, TovraAdsType::AdFullLandscape, TovraAdsType::VideoAdLandscape},
        {1000, 1000, TovraAdsType::AdFullLandscape, TovraAdsType::VideoAdLandscape},
    };
    for (const Case& c : cases) {
        CanvasScaler::SetScreenSize(c.w, c.h);
        TovraAdsStore store;
        Write("p.png", "x");
        // Types 4 to 7 are the two full-screen and the two video forms. All share one file holding
        // a single letter, so the store takes a creative without decoding it.
        for (int type = 4; type <= 7; ++type)
            store.UpdateAdsData({"c", {}}, AdsItem{type, "", "p.png", ""},
                                (folder / "adinhouse").string());
        // Either form may be asked for and the screen decides: at 1920x1080 a request for the
        // portrait full-screen gives the landscape one.
        EXPECT_EQ(store.GetAdsData(TovraAdsType::AdFullPortrait)->type, c.full) << c.w;
        EXPECT_EQ(store.GetAdsData(TovraAdsType::AdFullLandscape)->type, c.full) << c.w;
        EXPECT_EQ(store.GetAdsData(TovraAdsType::VideoAdPortrait)->type, c.video) << c.w;
        // A number that is no known type gives null and not some default slot.
        EXPECT_EQ(store.GetAdsData(static_cast<TovraAdsType>(9)), nullptr);
    }
}

// A reply counts only if the whole text is a number that fits. "0 " has a trailing space and
// 99999999999 is above 2,147,483,647, so both become 1, whereas "-3" is a number and passes
// through unchanged.
TEST_F(AdsTest, AdSourceRepliesAndCacheNames) {
    struct Source {
        const char* reply;
        int expected;
    } sources[] = {{"0", 0}, {"1", 1},   {"2", 2},  {"-3", -3},
                   {"", 1},  {"abc", 1}, {"0 ", 1}, {"99999999999", 1}};
    for (const Source& s : sources)
        EXPECT_EQ(static_cast<int>(TovraAds::ParseAdSource(s.reply)), s.expected) << s.reply;

    // Names may have up to 100 characters and must not start with a dot or hold a separator or a
    // space. The last entry gives its length because a plain literal would end at the zero byte
    // and test just "a", which is a fine name.
    struct Name {
        std::string name;
        bool safe;
    } names[] = {{"video.png", true},
                 {"a-b_c.1", true},
                 {"../x", false},
                 {"/x", false},
                 {"a/b", false},
                 {"..", false},
                 {"", false},
                 {".hidden", false},
                 {std::string(100, 'a'), true},
                 {std::string(101, 'a'), false},
                 {"a b", false},
                 {"a\\b", false},
                 {std::string("a\0b", 3), false}};
    for (const Name& n : names) EXPECT_EQ(IsSafeAdFileName(n.name), n.safe) << n.name;
}

// The stored text is checked again when read, since it may have been changed since it was written.
TEST_F(AdsTest, TheStoredSlotsReadBackOnlyInsideTheFolder) {
    const std::string inside = (folder / "adinhouse").string();
    Write("v.png", "x");
    TovraAdsStore store;
    store.UpdateAdsData({"c1", {}}, AdsItem{6, "", "v.png", "https://e.com"}, inside);
    // Type 9 has no slot, so this call must change nothing: the video read back below still
    // belongs to c1.
    store.UpdateAdsData({"c2", {}}, AdsItem{9, "", "v.png", ""}, inside);
    auto back = TovraAdsStore::FromJsonText(store.ToJsonText(), inside, nullptr);
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->videoPortrait);
    EXPECT_EQ(back->videoPortrait->id, "c1");
    EXPECT_EQ(back->GetVideoAd()->urlRedirect, "https://e.com");
    EXPECT_FALSE(back->icon);

    // Edited to point elsewhere: read as empty.
    for (const char* path : {"/etc/passwd", "../adinhouse/v.png"}) {
        // Each round starts from a fresh copy of the good text and changes one field, so that
        // field alone explains the refusal. A bad slot is dropped while the rest of the store
        // still reads.
        nlohmann::json j = nlohmann::json::parse(store.ToJsonText());
        j["videoPortrait"]["filePath"] = std::string(path);
        auto edited = TovraAdsStore::FromJsonText(j.dump(), inside, nullptr);
        ASSERT_TRUE(edited);
        EXPECT_FALSE(edited->videoPortrait) << path;
    }
    nlohmann::json j = nlohmann::json::parse(store.ToJsonText());
    // Here the name and the path agree with each other, so comparing the two would not be enough
    // to notice that both lead out of the folder.
    j["videoPortrait"]["fileName"] = "../v.png";
    j["videoPortrait"]["filePath"] = inside + "/../v.png";
    EXPECT_FALSE(TovraAdsStore::FromJsonText(j.dump(), inside, nullptr)->videoPortrait);
    std::string error;
    // Valid JSON of the wrong shape fails as a whole and sets the error text, unlike a single bad
    // slot.
    EXPECT_FALSE(TovraAdsStore::FromJsonText("[1]", inside, &error));
    EXPECT_FALSE(error.empty());
}

// RemoveFile empties the folder once it holds at least the limit of regular files. With 59 files,
// the subfolder and the link make 61 entries, yet a limit of 60 is not reached, so those two are
// not counted.
TEST_F(AdsTest, TheFolderIsEmptiedOnlyAtTheLimitAndOnlyOfRegularFiles) {
    const fs::path ads = folder / "adinhouse";
    // Builds the folder anew for each case, with a subfolder and a link to a file outside that
    // must both be handled without harm to what they lead to.
    auto fill = [&](int n) {
        fs::remove_all(ads);
        fs::create_directories(ads / "sub");
        for (int i = 0; i < n; ++i) std::ofstream(ads / ("f" + std::to_string(i)));
        std::ofstream(folder / "outside.txt") << "keep";
        fs::create_symlink(folder / "outside.txt", ads / "link");
    };
    struct Case {
        int files, limit;
        bool emptied;
    } cases[] = {{59, 60, false}, {60, 60, true}, {61, 60, true}, {1, 0, true}, {0, 0, false}};
    for (const Case& c : cases) {
        fill(c.files);
        AdInhouseController::RemoveFile(ads.string(), c.limit);
        // With no files there is no f0 to look for, and the case only checks that the subfolder
        // and the outside file survive.
        if (c.files) EXPECT_EQ(fs::exists(ads / "f0"), !c.emptied) << c.files << "/" << c.limit;
        EXPECT_TRUE(fs::is_directory(ads / "sub"));
        EXPECT_TRUE(fs::exists(folder / "outside.txt"));
    }
    // A folder that does not exist must be passed over without an exception.
    AdInhouseController::RemoveFile((folder / "missing").string(), 0);
}

// The texts a view's countdown shows, one per real second, with the game paused.
std::vector<std::string> CountTexts(Text* text, const std::function<bool()>& done) {
    std::vector<std::string> seen;
    // Gives up after 1800 frames, 30 seconds, so a countdown that never ends fails the comparison
    // and does not hang the test.
    for (int frame = 0; frame < 60 * 30 && !done(); ++frame) {
        // A text is recorded only when it changes, and before the step, so what the view shows
        // once done() holds is left out.
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
        Engine::Step(1.0 / 60.0);
    }
    return seen;
}

TEST_F(AdsTest, TheVideoCountsDownOnRealTimeThenRewardsOnce) {
    // With the scale at 0, game time stands still, so a countdown that used it would never move.
    Time::SetTimeScale(0);
    Write("v.png", Strip());
    for (float wait : {15.0f, 4.5f}) {
        auto view = TovraAdViews::VideoTemplate(false);
        // The wait is set on the template before Spawn makes the view from it.
        view->GetComponent<TovraVideoAds>()->waitTime = wait;
        int rewards = 0, closes = 0;
        TovraVideoAds* shown = TovraVideoAds::Spawn(
            *view, Creative(TovraAdsType::VideoAdPortrait, "v.png"), [&] { ++rewards; },
            [&] { ++closes; });
        ASSERT_NE(shown, nullptr);
        Engine::Step(1.0 / 60.0);
        Text* seconds = shown->countDownText.Get();
        auto texts = CountTexts(seconds, [&] { return rewards > 0; });
        // Each second takes one off and the rest is shown as it is: 4.5 goes through 3.5, 2.5 and
        // 1.5 to 0.5, and the reward comes at the next second.
        std::vector<std::string> expected;
        if (wait == 15)
            for (int s = 15; s >= 1; --s) expected.push_back(std::to_string(s));
        else
            expected = {"4.5", "3.5", "2.5", "1.5", "0.5"};
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(rewards, 1);
        EXPECT_TRUE(shown->closeBtn->ActiveSelf());
        EXPECT_TRUE(shown->installBtn->ActiveSelf());
        // The video played into the view's target.
        EXPECT_GT(shown->videoPlayer->FramesShown(), 1);
        EXPECT_NE(shown->renderTexture->Shown().image, nullptr);
        // Keeps running past the end to show that the reward is not granted again.
        RunSeconds(2);
        EXPECT_EQ(rewards, 1);
        shown->OnClickClose();
        Engine::Step(1.0 / 60.0);
        EXPECT_EQ(closes, 1);
    }
    // The time scale is global, so it is put back for the tests that follow.
    Time::SetTimeScale(1);
}

// Unlike the video, this view drops the fraction: 4.5 shows as 4, and the last 0.5 as 0. A wait of
// 5 ends on 1, as the close button replaces the countdown before a 0 appears.
TEST_F(AdsTest, TheFullScreenCountsWholeSecondsThenShowsItsClose) {
    Time::SetTimeScale(0);
    Write("f.png", TestPng::Flat(72, 128, 0xFF8800FFu));
    for (float wait : {5.0f, 4.5f}) {
        auto view = TovraAdViews::InterstitialTemplate(false);
        view->GetComponent<TovraInterstitialAds>()->waitTime = wait;
        int closes = 0;
        TovraInterstitialAds* shown = TovraInterstitialAds::Spawn(
            *view, Creative(TovraAdsType::AdFullPortrait, "f.png"), [&] { ++closes; });
        Engine::Step(1.0 / 60.0);
        auto texts =
            CountTexts(shown->countDownText.Get(), [&] { return shown->closeBtn->ActiveSelf(); });
        std::vector<std::string> expected = wait == 5
                                                ? std::vector<std::string>{"5", "4", "3", "2", "1"}
                                                : std::vector<std::string>{"4", "3", "2", "1", "0"};
        EXPECT_EQ(texts, expected);
        // 72 is the width of the file written above, so the view shows that creative and not a
        // placeholder.
        EXPECT_EQ(shown->adsImage->Shown().width, 72);
        shown->OnClickClose();
        EXPECT_EQ(closes, 1);
    }
    Time::SetTimeScale(1);
}

// Three ways to fail: no file, bytes that are no picture, and a valid picture without the text
// entry that describes its frames. Each must close the view by itself, with one failure event and
// no reward.
TEST_F(AdsTest, AVideoThatCannotPlayGrantsNothingAndClosesAtOnce) {
    Write("broken.png", "not a video");
    Write("still.png", TestPng::Flat(8, 8, 0xFFFFFFFFu));
    struct Case {
        const char* name;
        TovraAdsData creative;
    } cases[] = {
        {"gone", Creative(TovraAdsType::VideoAdPortrait, "gone.png")},
        {"undecodable", Creative(TovraAdsType::VideoAdPortrait, "broken.png")},
        {"a picture, no frame table", Creative(TovraAdsType::VideoAdPortrait, "still.png")},
    };
    for (const Case& c : cases) {
        int rewards = 0, closes = 0, failures = 0;
        AdInhouseController::OnAdOpenFailEvent.Add(
            [&](const TovraAdsData&, const std::exception&) { ++failures; });
        // A second listener that throws: its exception must not keep the view from closing or
        // reach the frame loop.
        AdInhouseController::OnAdOpenFailEvent.Add(
            [](const TovraAdsData&, const std::exception&) { throw std::runtime_error("x"); });
        auto view = TovraAdViews::VideoTemplate(false);
        TovraVideoAds::Spawn(
            *view, c.creative, [&] { ++rewards; }, [&] { ++closes; });
        // Longer than a full 15 second countdown, so a reward granted late would be noticed as
        // well.
        RunSeconds(16);
        EXPECT_EQ(rewards, 0) << c.name;
        EXPECT_EQ(closes, 1) << c.name;
        EXPECT_EQ(failures, 1) << c.name;
        EXPECT_EQ(Input::FindUIObject("TovraVideoAdsVertical"), nullptr) << c.name;
        // The event outlives the loop, and its first listener refers to this round's counter, so
        // both listeners must be gone before the next round.
        AdInhouseController::OnAdOpenFailEvent.Clear();
    }
}

}  // namespace
