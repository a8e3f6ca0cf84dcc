// The sprites' art: every file of content/art decodes, and a sprite whose art is missing or
// broken is drawn as its palette shape with a warning; lasers and electric lines have looks of
// their own. Runs on SDL's software renderer into a picture in memory, so it needs no display
// (it shares the window tests' library).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {
namespace fs = std::filesystem;

const fs::path kArt = fs::path(LANE_SOURCE_DIR) / "content" / "art";

TEST(ArtFiles, EveryPictureOfTheArtFolderDecodesAtItsSize) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kArt)) {
        const fs::path file = entry.path();
        if (file.extension() != ".svg" && file.extension() != ".png") continue;
        SCOPED_TRACE(file.filename().string());
        ++pictures;
        auto size = SdlSpriteCache::NaturalSize(file);
        ASSERT_TRUE(size) << "an SVG states its width and height";
        EXPECT_GT(size->first, 0);
        EXPECT_GT(size->second, 0);
        std::string error;
        SDL_Surface* s = SdlSpriteCache::Decode(file, size->first, size->second, error);
        ASSERT_NE(s, nullptr) << error;
        EXPECT_EQ(s->w, size->first);
        EXPECT_EQ(s->h, size->second);
        // Something is drawn: not a fully transparent picture.
        SDL_LockSurface(s);
        bool painted = false;
        for (int i = 0; i < s->w * s->h && !painted; ++i)
            painted = static_cast<const Uint8*>(s->pixels)[i * 4 + 3] > 0;
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        EXPECT_TRUE(painted);
    }
    EXPECT_GT(pictures, 100);
}

class SpriteFallbackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = fs::temp_directory_path() / ("lane-art-" + std::to_string(::getpid()));
        fs::create_directories(root / "art");
        fs::create_directories(root / "ui");
        fs::copy_file(fs::path(LANE_SOURCE_DIR) / "content" / "ui" / "palette.json",
                      root / "ui" / "palette.json");
        std::ofstream(root / ".content-root") << "";
        std::ofstream(root / "art" / "broken.svg") << "this is not a picture";
        std::ofstream(root / "art" / "good.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
               "<rect width=\"10\" height=\"10\" fill=\"#00ff00\"/></svg>";
        Content::SetRoot(root);
        Palette::Reload();
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
        surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        CanvasScaler::SetScreenSize(108, 192);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        CanvasScaler::SetScreenSize(static_cast<int>(RectTransform::kCanvasWidth),
                                    static_cast<int>(RectTransform::kCanvasHeight));
        Log::SetSink({});
        Content::SetRoot({});
        Palette::Reload();
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    Color PixelAt(int x, int y) {
        SDL_LockSurface(surface);
        const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        Color c{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
        SDL_UnlockSurface(surface);
        return c;
    }
    bool Warned(const std::string& name) const {
        for (const std::string& w : warnings)
            if (w.find("'" + name + "'") != std::string::npos) return true;
        return false;
    }
    fs::path root;
    std::vector<std::string> warnings;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteFallbackTest, MissingOrBrokenArtIsItsPaletteShapeWithOneWarning) {
    SdlSpriteCache cache(renderer);
    EXPECT_NE(cache.Get("good", 40, 40), nullptr);
    EXPECT_EQ(cache.Get("broken", 40, 40), nullptr);
    EXPECT_TRUE(Warned("broken"));
    EXPECT_EQ(cache.Get("missing", 40, 40), nullptr);
    EXPECT_TRUE(Warned("missing"));
    const size_t count = warnings.size();
    EXPECT_EQ(cache.Get("missing", 80, 80), nullptr);
    EXPECT_EQ(cache.Get("broken", 80, 80), nullptr);
    EXPECT_EQ(warnings.size(), count) << "one warning per name";
    // Names that would leave the art folder have no art.
    for (const char* name : {"../good", "art/good", "", "good.svg/.."})
        EXPECT_FALSE(SdlSpriteCache::ArtFile(name)) << name;
}

TEST_F(SpriteFallbackTest, TheWindowDrawsArtAsItsPictureAndTheRestAsShapes) {
    Canvas* canvas = Canvas::Create("Canvas");
    for (const char* name : {"good", "broken", "missing"}) {
        GameObject* o =
            CreateUIObject(name, canvas->GetGameObject(), {300, 300},
                           {name[0] == 'g' ? -300.0f : (name[0] == 'b' ? 0.0f : 300.0f), 0});
        o->AddComponent<Image>()->sprite = name;
    }
    SdlDraw draw(renderer);
    draw.Frame();
    // Each image is 30 px wide around x = 24, 54 and 84 of the 108-px picture, at y = 96.
    Color good = PixelAt(24, 96);
    EXPECT_NEAR(good.g, 1, 0.02);
    EXPECT_NEAR(good.r, 0, 0.02);
    for (auto [x, name] : {std::pair{54, "broken"}, std::pair{84, "missing"}}) {
        Color want = Palette::Find(name).color;
        Color got = PixelAt(x, 96);
        EXPECT_NEAR(got.r, want.r, 0.02) << name;
        EXPECT_NEAR(got.g, want.g, 0.02) << name;
        EXPECT_NEAR(got.b, want.b, 0.02) << name;
    }
    draw.Close();
}

// A frame with a border is drawn in nine: its corners keep their size at any drawn size, its
// edges stretch along themselves, its middle fills the rest.
TEST_F(SpriteFallbackTest, AFrameWithABorderKeepsItsCornersAtAnySize) {
    // A 60-unit picture: red 20-unit corners, blue edges, a green middle; a 20-unit border.
    std::ofstream(root / "art" / "frame.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\">"
           "<rect width=\"60\" height=\"60\" fill=\"#0000ff\"/>"
           "<rect x=\"20\" y=\"20\" width=\"20\" height=\"20\" fill=\"#00ff00\"/>"
           "<rect width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
           "<rect x=\"40\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
           "<rect y=\"40\" width=\"20\" height=\"20\" fill=\"#ff0000\"/>"
           "<rect x=\"40\" y=\"40\" width=\"20\" height=\"20\" fill=\"#ff0000\"/></svg>";
    std::ofstream(root / "ui" / "palette.json")
        << R"({"sprites": {"frame": {"slice": 20}, "stretched": {}}})";
    fs::copy_file(root / "art" / "frame.svg", root / "art" / "stretched.svg");
    Palette::Reload();
    // Half scale: 540 x 960 pixels for the 1080 x 1920 canvas.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    CanvasScaler::SetScreenSize(540, 960);
    Canvas* canvas = Canvas::Create("Canvas");
    // 800 x 300 units (400 x 150 pixels), the sliced one above the stretched one.
    for (auto [name, y] : {std::pair{"frame", 400.0f}, std::pair{"stretched", -400.0f}})
        CreateUIObject(name, canvas->GetGameObject(), {800, 300}, {0, y})
            ->AddComponent<Image>()
            ->sprite = name;
    // Smaller than its two borders: the corners shrink alike and meet.
    CreateUIObject("small", canvas->GetGameObject(), {30, 30}, {-300, 0})
        ->AddComponent<Image>()
        ->sprite = "frame";
    SdlDraw draw(renderer);
    draw.Frame();
    enum Paint { kRed, kBlue, kGreen };
    auto paint = [&](int x, int y) {
        Color c = PixelAt(x, y);
        return c.r > 0.8f ? kRed : (c.b > 0.8f ? kBlue : kGreen);
    };
    // The sliced frame spans x 70..470 and y 205..355; its border is 10 pixels.
    const int top = 205;
    struct Case {
        int x, y;
        Paint want;
        const char* where;
    };
    for (const Case& c : {Case{74, top + 4, kRed, "corner"}, Case{465, top + 145, kRed, "corner"},
                          Case{90, top + 4, kBlue, "top edge beside the corner"},
                          Case{74, top + 20, kBlue, "left edge below the corner"},
                          Case{270, top + 75, kGreen, "middle"},
                          Case{90, top + 20, kGreen, "middle near the corner"}})
        EXPECT_EQ(paint(c.x, c.y), c.want) << c.where;
    // Stretched whole, the same picture's corner covers a third of it (133 pixels across).
    EXPECT_EQ(paint(90, 605 + 20), kRed);
    // The small frame (15 pixels around x = 120, y = 480) is all corners.
    EXPECT_EQ(paint(114, 474), kRed);
    EXPECT_EQ(paint(126, 486), kRed);
    draw.Close();
}

// Large rasterisations are kept in a folder between runs: the next cache reads the kept
// pixels instead of rasterising, a kept file that does not read back whole is rasterised again,
// changed art gets a file of its own, and small pictures are not kept.
TEST_F(SpriteFallbackTest, LargeRasterisationsAreKeptOnDiskAndReadBackWhole) {
    const fs::path kept = root / "art-cache";
    SdlSpriteCache::SetDiskCache(kept);
    auto writeArt = [&](const char* fill) {
        std::ofstream(root / "art" / "wide.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
               "<rect width=\"10\" height=\"10\" fill=\""
            << fill << "\"/></svg>";
    };
    auto keptFiles = [&] {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(kept, ec)) files.push_back(e.path());
        return files;
    };
    // The colour a fresh cache (a new start) draws the picture in.
    auto drawn = [&] {
        SdlSpriteCache cache(renderer);
        SDL_Texture* t = cache.Get("wide", 600, 600);
        if (!t) return Color{};
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_RenderFlush(renderer);
        return PixelAt(54, 96);
    };
    writeArt("#00ff00");
    EXPECT_NEAR(drawn().g, 1, 0.02);
    auto files = keptFiles();
    ASSERT_EQ(files.size(), 1u);
    const auto size = fs::file_size(files[0]);
    // Kept pixels are what the next start draws: paint them red in place.
    {
        std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(16);
        std::string red;
        for (size_t i = 16; i < size; i += 4) red += std::string("\xff\x00\x00\xff", 4);
        f.write(red.data(), static_cast<std::streamsize>(red.size()));
    }
    Color fromDisk = drawn();
    EXPECT_NEAR(fromDisk.r, 1, 0.02);
    EXPECT_NEAR(fromDisk.g, 0, 0.02);
    // Half a file is rasterised again, and kept whole once more.
    fs::resize_file(files[0], size / 2);
    EXPECT_NEAR(drawn().g, 1, 0.02);
    EXPECT_EQ(fs::file_size(files[0]), size);
    // New art bytes are another picture, never the old one's pixels.
    writeArt("#0000ff");
    Color changed = drawn();
    EXPECT_NEAR(changed.b, 1, 0.02);
    EXPECT_NEAR(changed.g, 0, 0.02);
    EXPECT_EQ(keptFiles().size(), 2u);
    // Small pictures are quicker to rasterise than to read: none is kept.
    {
        SdlSpriteCache cache(renderer);
        EXPECT_NE(cache.Get("good", 100, 100), nullptr);
    }
    EXPECT_EQ(keptFiles().size(), 2u);
    SdlSpriteCache::SetDiskCache({});
}

// Beyond the limit the oldest kept pictures go.
TEST_F(SpriteFallbackTest, KeptRasterisationsStayWithinTheirLimit) {
    const fs::path kept = root / "art-cache";
    SdlSpriteCache::SetDiskCache(kept);
    SdlSpriteCache cache(renderer);
    const size_t over = SdlSpriteCache::kDiskCacheMaxFiles + 3;
    for (size_t i = 0; i < over; ++i) {
        // Sizes a step apart, each its own rasterisation.
        const float w = 512 + 128.0f * static_cast<float>(i % 8);
        const float h = 512 + 128.0f * static_cast<float>(i / 8);
        ASSERT_NE(cache.Get("good", w, h), nullptr);
    }
    size_t count = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(kept)) ++count;
    EXPECT_EQ(count, SdlSpriteCache::kDiskCacheMaxFiles);
    SdlSpriteCache::SetDiskCache({});
}
}  // namespace

// Lines take their look from their texture's name: a laser glows around a white-hot core, an
// electric line is a bolt that changes with each of its frames, any other line is a flat band.
// A line's width runs from its start's to its end's, so a laser that widens from nothing shows.
TEST_F(SpriteFallbackTest, LasersGlowAndElectricLinesCrackle) {
    // Half scale, no camera: a world unit is 50 pixels and the world's origin is at (270, 480).
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    CanvasScaler::SetScreenSize(540, 960);
    const Color background = SdlDraw::kBackground;
    auto lit = [&](Color c) {
        return std::fabs(c.r - background.r) + std::fabs(c.g - background.g) +
                   std::fabs(c.b - background.b) >
               0.1f;
    };
    // A red line across the middle, 0.2 units (10 pixels) wide.
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->startWidth = line->endWidth = 0.2f;
    line->SetColors({1, 0.1f, 0.1f, 1}, {1, 0.1f, 0.1f, 1});
    // The lit rows of the column at x = 270.
    auto litRows = [&] {
        int rows = 0;
        for (int y = 420; y < 540; ++y) rows += lit(PixelAt(270, y));
        return rows;
    };

    {
        SdlDraw draw(renderer);
        draw.Frame();
        EXPECT_GT(PixelAt(270, 480).r, 0.9f) << "a flat band of its colour";
        EXPECT_LT(PixelAt(270, 480).g, 0.3f);
        EXPECT_FALSE(lit(PixelAt(270, 488))) << "no glow beyond its width";
        EXPECT_LE(litRows(), 12);
        draw.Close();
    }
    {
        line->material.mainTexture = "laser_beam";
        SdlDraw draw(renderer);
        draw.Frame();
        EXPECT_GT(PixelAt(270, 480).g, 0.8f) << "a white-hot core";
        EXPECT_GT(PixelAt(270, 483).r, 0.9f) << "its colour around the core";
        EXPECT_LT(PixelAt(270, 483).g, 0.3f);
        const Color glow = PixelAt(270, 488);
        EXPECT_GT(glow.r, background.r + 0.15f) << "a glow beyond its width";
        EXPECT_LT(glow.r, 0.8f);
        EXPECT_GE(litRows(), 20);
        draw.Close();
    }
    {
        // Widening from nothing: seen towards its end.
        line->material.mainTexture = "";
        line->startWidth = 0;
        SdlDraw draw(renderer);
        draw.Frame();
        EXPECT_GT(PixelAt(390, 480).r, 0.9f);
        EXPECT_FALSE(lit(PixelAt(130, 484))) << "thin near its start";
        draw.Close();
        line->startWidth = 0.2f;
    }
    {
        // A bolt bends off the straight path, and bends anew with the next frame's name.
        line->material.mainTexture = "electric_0";
        SdlDraw draw(renderer);
        auto picture = [&] {
            std::vector<bool> p;
            for (int y = 400; y < 560; ++y)
                for (int x = 20; x < 520; x += 2) p.push_back(lit(PixelAt(x, y)));
            return p;
        };
        auto offPath = [&](const std::vector<bool>& p) {
            int n = 0;
            for (size_t i = 0; i < p.size(); ++i)
                n += p[i] && std::abs(400 + static_cast<int>(i / 250) - 480) > 14;
            return n;
        };
        draw.Frame();
        const std::vector<bool> first = picture();
        EXPECT_GT(offPath(first), 20) << "bends beyond a straight line's glow";
        line->material.mainTexture = "electric_1";
        draw.Frame();
        const std::vector<bool> second = picture();
        EXPECT_NE(first, second) << "the next frame bends elsewhere";
        draw.Close();
    }
}
