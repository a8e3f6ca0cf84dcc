// The sprites' art: every file of content/art decodes, and a sprite whose art is missing or
// broken is drawn as its palette shape with a warning. Runs on SDL's software renderer into a
// picture in memory, so it needs no display (it shares the window tests' library).
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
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
}  // namespace
