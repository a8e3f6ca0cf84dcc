// A battle under way, drawn in a real window (Xvfb in CI), holds the art of its fighters and
// bases: each side's key colours (the allies' blue cloth and flags, the enemies' red, the bases'
// straw) are counted where the window draws each of them. No golden picture: only colours the
// art is drawn in, so the art can change its shapes freely.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/units/BaseUnit.h"
#include "battle/units/Unit.h"
#include "engine/backend/sdl/SdlDriver.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "flow_fixture.h"

namespace {
// The kinds of colour the art gives each side, loose enough for the art's gradients and its
// light from the upper left, strict enough to tell the blue cloth from the sky.
enum class Key { AllyBlue, EnemyRed, Straw };

bool Matches(Key key, const uint8_t* p) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    switch (key) {
        case Key::AllyBlue:
            return b > 0.6f && b - r > 0.4f && b - g > 0.25f;
        case Key::EnemyRed:
            return r > 0.6f && r - g > 0.35f && r - b > 0.35f;
        case Key::Straw:
            return r > 0.75f && g > 0.55f && g < 0.85f && b < 0.5f && r - b > 0.35f;
    }
    return false;
}

// Whether a sprite's art file holds a colour of that key (a fill or a gradient's stop).
bool ArtHolds(const std::string& sprite, Key key) {
    auto file = SdlSpriteCache::ArtFile(sprite);
    if (!file) return false;
    std::ifstream in(*file);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t at = svg.find('#'); at != std::string::npos; at = svg.find('#', at + 1)) {
        if (at + 7 > svg.size()) break;
        uint8_t rgb[3];
        bool hex = true;
        for (int i = 0; i < 3 && hex; ++i) {
            const std::string part = svg.substr(at + 1 + 2 * i, 2);
            hex = std::isxdigit(static_cast<unsigned char>(part[0])) &&
                  std::isxdigit(static_cast<unsigned char>(part[1]));
            if (hex) rgb[i] = static_cast<uint8_t>(std::stoi(part, nullptr, 16));
        }
        if (hex && Matches(key, rgb)) return true;
    }
    return false;
}

struct Box {
    int x0, y0, x1, y1;
};

class ArtWindowTest : public FlowTest {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: window tests run under Xvfb";
        FlowTest::SetUp();
        SdlOptions options;
        options.audio = false;
        options.softwareRenderer = true;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }
    void TearDown() override {
        window.Close();
        FlowTest::TearDown();
    }
    // Where the window draws a world sprite, in its pixels.
    Box WindowBox(const SpriteRenderer& s) {
        const Transform* t = s.GetTransform();
        const float hw = s.size.x / 2, hh = s.size.y / 2;
        const Vector3 shift{s.drawOffset.x, s.drawOffset.y, 0};
        Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (Vector3 corner :
             {Vector3{-hw, -hh, 0}, Vector3{-hw, hh, 0}, Vector3{hw, hh, 0}, Vector3{hw, -hh, 0}}) {
            Vector2 at = window.CanvasToWindow(
                Canvas::WorldToCanvasPoint(t->TransformPoint(corner) + shift));
            box.x0 = std::min(box.x0, static_cast<int>(at.x));
            box.y0 = std::min(box.y0, static_cast<int>(at.y));
            box.x1 = std::max(box.x1, static_cast<int>(at.x) + 1);
            box.y1 = std::max(box.y1, static_cast<int>(at.y) + 1);
        }
        return box;
    }
    // The pixels of `key` inside the boxes (each pixel once), and the pixels the boxes cover.
    std::pair<int, int> Count(const std::vector<Box>& boxes, Key key) {
        int hits = 0, area = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
                });
                if (!inside) continue;
                ++area;
                hits += Matches(key, &pixels[(static_cast<size_t>(y) * width + x) * 4]);
            }
        return {hits, area};
    }
    // The boxes of a side's living fighters (bases apart), checking that each one's art holds
    // the side's key colour.
    std::vector<Box> Fighters(const UnitList& side, Key key) {
        std::vector<Box> boxes;
        for (Unit* u : side) {
            if (u->isDeath || dynamic_cast<BaseUnit*>(u)) continue;
            SpriteRenderer* body = u->bodySprite.Get();
            if (!body) continue;
            EXPECT_TRUE(ArtHolds(body->sprite, key)) << body->sprite;
            boxes.push_back(WindowBox(*body));
        }
        return boxes;
    }

    SdlDriver window;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ArtWindowTest, ABattleShowsTheFightersAndBasesArtInTheirSidesColours) {
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    // Food for a first ally at once, as a new player's first battle gives, so that the sides
    // meet in the middle of the lane rather than at the ally base.
    Battle()->ChangeFood(2);
    // Allies sent out as the food allows, until both sides stand on the lane.
    bool both = false;
    for (int i = 0; i < 60 * 60 && !both; ++i) {
        if (i % 10 == 0 && Pressable("SpawnAllyButton")) Click("SpawnAllyButton");
        Frames(1);
        both = !Fighters(Battle()->allies, Key::AllyBlue).empty() &&
               !Fighters(Battle()->enemies, Key::EnemyRed).empty();
    }
    ASSERT_TRUE(both) << "no ally and enemy on the lane at once";
    // A second more, so that the newest have walked clear of their base.
    Frames(60);
    window.Draw();
    ASSERT_TRUE(window.ReadPixels(pixels, width, height));

    struct Case {
        const char* what;
        std::vector<Box> boxes;
        Key own, other;
        // At least 1 / share of the boxes' pixels are of the own key.
        int share;
    };
    BaseUnit* allyBase = Battle()->baseAlly.Get();
    BaseUnit* enemyBase = Battle()->baseEnemy.Get();
    ASSERT_TRUE(allyBase && enemyBase);
    for (BaseUnit* base : {allyBase, enemyBase}) {
        ASSERT_NE(base->bodySprite.Get(), nullptr);
        EXPECT_TRUE(ArtHolds(base->bodySprite->sprite, Key::Straw)) << base->bodySprite->sprite;
    }
    EXPECT_TRUE(ArtHolds(allyBase->bodySprite->sprite, Key::AllyBlue));
    EXPECT_TRUE(ArtHolds(enemyBase->bodySprite->sprite, Key::EnemyRed));
    const Box allyBaseBox = WindowBox(*allyBase->bodySprite),
              enemyBaseBox = WindowBox(*enemyBase->bodySprite);
    const std::vector<Box> allies = Fighters(Battle()->allies, Key::AllyBlue),
                           enemies = Fighters(Battle()->enemies, Key::EnemyRed);
    const Case cases[] = {
        {"allies", allies, Key::AllyBlue, Key::EnemyRed, 40},
        {"enemies", enemies, Key::EnemyRed, Key::AllyBlue, 40},
        // The bases' flags are small beside their buildings.
        {"ally base", {allyBaseBox}, Key::AllyBlue, Key::EnemyRed, 400},
        {"enemy base", {enemyBaseBox}, Key::EnemyRed, Key::AllyBlue, 400},
        {"ally base's thatch", {allyBaseBox}, Key::Straw, Key::EnemyRed, 20},
        {"enemy base's thatch", {enemyBaseBox}, Key::Straw, Key::AllyBlue, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.boxes.empty());
        auto [own, area] = Count(c.boxes, c.own);
        auto [other, unused] = Count(c.boxes, c.other);
        (void)unused;
        // A drawn fighter's cloth or a base's flag and thatch cover a good part of its box; a
        // palette shape, or the other side's picture, would not.
        EXPECT_GT(own, area / c.share) << own << " of " << area << " pixels";
        EXPECT_GT(own, other) << "the other side's colour: " << other;
    }
}
}  // namespace
