// Decoding pictures within their limits, the raw image, and the film-strip video player on
// real time.
#include <filesystem>
#include <fstream>

#include "engine/files/Files.h"
#include "engine/render/PngInfo.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/EngineTest.h"
#include "support/TestPng.h"

namespace {

// The one odd pixel sits in the last column of the bottom row and its four bytes all differ, so
// swapped channels, a flipped picture or mixed-up x and y would show. Colours are packed with red
// in the top byte and alpha in the lowest.
TEST(Texture2DTest, DecodesAPngIntoRgbaPixels) {
    std::string png = TestPng::Make(
        3, 2, [](int x, int y) { return x == 2 && y == 1 ? 0x11223344u : 0xFF0000FFu; });
    ASSERT_FALSE(png.empty());
    Texture2D texture;
    std::string error;
    ASSERT_TRUE(texture.LoadImage(png, &error)) << error;
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetPixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(texture.GetPixel(2, 1), 0x11223344u);
    // A plain texture shows itself whole: the region points at the texture and spans its full
    // width.
    TextureRegion shown = texture.Shown();
    EXPECT_EQ(shown.image, &texture);
    EXPECT_EQ(shown.width, 3);
}

TEST(Texture2DTest, RefusesBytesBeyondItsLimitsOrThatDoNotDecodeAndKeepsItsPicture) {
    std::string good = TestPng::Flat(2, 2, 0x00FF00FFu);
    // Twenty bytes are the closing chunk (12), the checksum of the chunk before it (4) and the
    // last 4 bytes of that chunk's data, so the file ends in the middle of a chunk.
    std::string cut = good.substr(0, good.size() - 20);
    // Chunks intact, the compressed pixels inside the image data scrambled.
    std::string scrambled = good;
    // The search finds the chunk's four-letter type; its data starts right after it.
    size_t data = scrambled.find("IDAT") + 4;
    // The last 16 bytes are left alone: the image data's checksum (4) and the closing chunk (12).
    // Mixing in the index keeps the garbage from being one repeated byte.
    for (size_t i = data; i < scrambled.size() - 16; ++i) scrambled[i] = char(0xA5 ^ i);
    // One pixel past the width limit and only one row high, so the width is what gets it refused,
    // not the byte count.
    std::string wide = TestPng::Flat(4097, 1, 0xFFFFFFFFu);
    // A valid picture padded with zeros: it passes the byte limit by just the size of the small
    // PNG, and nothing but its length is wrong with it.
    std::string huge = TestPng::Flat(1, 1, 0xFFFFFFFFu) + std::string(Texture2D::kMaxBytes, '\0');
    // A header that claims a huge picture: refused before the decoder sees it.
    std::string claims = good;
    // Bytes 16 to 23 hold the width and the height, high byte first, so 00 01 00 00 reads as
    // 65536. The length 8 must be given because the literal begins with a zero byte and would
    // otherwise make an empty string.
    claims.replace(16, 8, std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8));
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a PNG"},
        {"text", "hello, not a picture", "not a PNG"},
        {"jpeg-like", "\xFF\xD8\xFF\xE0 not png", "not a PNG"},
        {"cut short", cut, "cut short"},
        {"scrambled pixels", scrambled, "does not decode"},
        {"too wide", wide, "4097 x 1"},
        {"header claims 65536 x 65536", claims, "at most 4096 x 4096"},
        {"over 8 MiB", huge, "more than the 8388608"},
    };
    for (const Case& c : cases) {
        Texture2D texture;
        // Each case starts from a texture that already holds the good picture, so the checks below
        // can tell a refused load from one that cleared or half replaced it.
        ASSERT_TRUE(texture.LoadImage(good));
        std::string error;
        EXPECT_FALSE(texture.LoadImage(c.bytes, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(texture.Width(), 2) << c.name;
        EXPECT_EQ(texture.GetPixel(1, 1), 0x00FF00FFu) << c.name;
    }
}

TEST(Texture2DTest, ReadsTextChunksBeforeTheImageData) {
    // The strip's frame table travels in such a text chunk, keyed by its name. The picture must
    // still load as an ordinary texture with the chunk in it.
    std::string png = TestPng::Flat(16, 8, 0xFFFFFFFFu, {{"lane-video", "frames=2;fps=4;cols=8"}});
    auto info = PngInfo::Read(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, 16u);
    EXPECT_EQ(info->texts["lane-video"], "frames=2;fps=4;cols=8");
    Texture2D texture;
    EXPECT_TRUE(texture.LoadImage(png));
}

// The fields may come in any order, but all three must be there with usable numbers: zero, nan and
// trailing letters are refused. 60 frames in 8 columns pass although they fill seven and a half
// rows, so the last row may be partly empty.
TEST(VideoPlayerTest, ReadsOnlyAWellFormedFrameTable) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"frames=60;fps=4;cols=8", true},   {"fps=4;frames=3;cols=8", true},
        {"frames=60;fps=4;cols=4", false},  {"frames=0;fps=4;cols=8", false},
        {"frames=6;fps=0;cols=8", false},   {"frames=6x;fps=4;cols=8", false},
        {"frames=6;cols=8", false},         {"", false},
        {"frames=6;fps=nan;cols=8", false},
    };
    for (const Case& c : cases) {
        int frames = 0, cols = 0;
        double fps = 0;
        EXPECT_EQ(VideoPlayer::ParseStripInfo(c.text, frames, fps, cols), c.ok) << c.text;
    }
}

class VideoPlayerPlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("video-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        SceneManager::RegisterScene("V", [](Scene&) {});
        SceneManager::LoadScene("V");
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The folder goes last, so the clips exist for as long as the engine's objects do.
        std::filesystem::remove_all(folder);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the path is handed to a player. Binary mode keeps the PNG bytes from being changed as
        // line ends.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }
    // The player has a target but no clip yet, so a test can add its listeners before SetUrl,
    // which starts playing or reports an error before it returns.
    VideoPlayer* MakePlayer() {
        auto* go = GameObject::Create("player");
        auto* player = go->AddComponent<VideoPlayer>();
        player->targetTexture = std::make_shared<RenderTexture>(64, 32);
        return player;
    }
    std::filesystem::path folder;
};

TEST_F(VideoPlayerPlayTest, PlaysEachFrameOnRealTimeWhilePausedAndEnds) {
    // 10 frames of 4 x 2 pixels: two rows of 8 columns, each frame its own red level.
    std::string strip = TestPng::Make(
        32, 4, [](int x, int y) { return uint32_t((y / 2) * 8 + x / 4) << 24 | 0xFFu; },
        {{"lane-video", "frames=10;fps=4;cols=8"}});
    VideoPlayer* player = MakePlayer();
    int ended = 0;
    player->loopPointReached.Add([&] { ++ended; });
    // Game time stands still from here on, so frames can advance on real time alone.
    Time::SetTimeScale(0);
    player->SetUrl(Write("clip.png", strip));
    ASSERT_TRUE(player->Error().empty()) << player->Error();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->FrameCount(), 10);
    // 1.3 s lies between the frame changes at 1.25 s and 1.5 s, so a small rounding error in the
    // time cannot change the frame.
    RunSeconds(1.3);
    TextureRegion shown = player->targetTexture->Shown();
    ASSERT_NE(shown.image, nullptr);
    // 1.3 s at 4 fps: the sixth frame (index 5), column 5 of the first row.
    EXPECT_EQ(shown.x, 20);
    EXPECT_EQ(shown.y, 0);
    EXPECT_EQ(shown.width, 4);
    // The red level is the frame's index, so the pixel proves that the region really holds frame
    // 5.
    EXPECT_EQ(shown.image->GetPixel(shown.x, shown.y) >> 24, 5u);
    // 2.6 s in all, just past the 2.5 s that 10 frames take at 4 fps.
    RunSeconds(1.3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->Ended());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(player->FramesShown(), 10);
    // The last frame stays on the target: the second row, column 1.
    shown = player->targetTexture->Shown();
    // Frame 9: 9 % 8 = 1 column of 4 pixels gives x = 4, and 9 / 8 = 1 row of 2 pixels gives y =
    // 2.
    EXPECT_EQ(shown.x, 4);
    EXPECT_EQ(shown.y, 2);
    Time::SetTimeScale(1);
}

TEST_F(VideoPlayerPlayTest, ReportsWhatCannotPlay) {
    std::string noTable = TestPng::Flat(32, 4, 0xFFFFFFFFu);
    // 30 pixels do not divide into 8 columns, though the frame table itself is well formed.
    std::string notGrid =
        TestPng::Flat(30, 4, 0xFFFFFFFFu, {{"lane-video", "frames=10;fps=4;cols=8"}});
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing", (folder / "none.png").string(), "cannot be read"},
        {"garbage", Write("g.png", "not a video"), "not a PNG"},
        {"no table", Write("n.png", noTable), "frame table"},
        {"not a grid", Write("w.png", notGrid), "not a grid"},
    };
    for (const Case& c : cases) {
        VideoPlayer* player = MakePlayer();
        std::string reported;
        player->errorReceived.Add([&](const std::string& why) { reported = why; });
        player->SetUrl(c.path);
        EXPECT_FALSE(player->IsPlaying()) << c.name;
        EXPECT_NE(player->Error().find(c.reason), std::string::npos) << c.name << player->Error();
        // No frame has run since SetUrl, so the listener must have been called inside it, with the
        // same text that Error() keeps.
        EXPECT_EQ(reported, player->Error()) << c.name;
        // Long enough for two frames at 4 fps, had the player started in spite of the error.
        RunSeconds(0.5);
        EXPECT_EQ(player->FramesShown(), 0) << c.name;
        EXPECT_EQ(player->targetTexture->Shown().image, nullptr) << c.name;
    }
}

TEST(RawImageTest, ShowsItsTexturesRegion) {
    RawImage image;
    EXPECT_EQ(image.Shown().image, nullptr);
    auto picture = std::make_shared<Texture2D>();
    ASSERT_TRUE(picture->LoadImage(TestPng::Flat(5, 7, 0x123456FFu)));
    auto target = std::make_shared<RenderTexture>(10, 10);
    // The numbers are x, y, width and height of the part to show, so the height read back below is
    // 4, not the picture's 7.
    target->Show(picture, 1, 2, 3, 4);
    image.texture = target;
    TextureRegion shown = image.Shown();
    EXPECT_EQ(shown.image, picture.get());
    EXPECT_EQ(shown.height, 4);
    // The image asks its texture again on each call, so emptying the target shows at once without
    // assigning it anew.
    target->Release();
    EXPECT_EQ(image.Shown().image, nullptr);
    // The same field takes a plain texture, which shows its full width of 5.
    image.texture = picture;
    EXPECT_EQ(image.Shown().width, 5);
}

}  // namespace
