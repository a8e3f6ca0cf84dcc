// Where the screens put things: the start view's parts, the sub-tab bars and the page titles
// leave each other clear, and the chest's tip opens whole on the canvas. On the battlefield,
// fighters enter on the lane and a fallen base stays where it stood.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/campaign/Map.h"
#include "battle/chests/BattleChestsProgressBar.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow_fixture.h"
#include "progression/summon/SummonButtons.h"

namespace {
struct Box2 {
    float minX, minY, maxX, maxY;
};

Box2 Bounds(const GameObject* o) {
    Vector3 c[4];
    o->GetComponent<RectTransform>()->WorldCorners(c);
    Box2 b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vector3& p : c) {
        b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
    return b;
}

bool Overlap(const Box2& a, const Box2& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

class LayoutTest : public FlowTest {};

TEST_F(LayoutTest, TheStartViewsPartsLeaveEachOtherClear) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 14);
    Boot();
    const char* pairs[][2] = {{"StartButton", "BaseHealthUpgrade"},
                              {"StartButton", "FoodProductionUpgrade"},
                              {"StartButton", "NavButton1"},
                              {"StartButton", "NavButton0"},
                              {"BaseHealthUpgrade", "FrameBuyCharacter"},
                              {"DifficultyText", "BattleNumberText"},
                              {"BattleNumberText", "ChestBar"},
                              // The sky's buttons, with every event unlocked by then.
                              {"MenuButton", "MilestoneEventButton"},
                              {"UserInforBarButton", "RecurringEventButton"},
                              {"MilestoneEventButton", "ChestBar/Progress"},
                              {"RecurringEventButton", "ChestBar/Progress"},
                              {"SurvivalEventButton", "MilestoneEventProgressBarPanel"},
                              {"SurvivalEventButton", "FrameBuyCharacter"},
                              {"UserInforBarButton", "SurvivalEventButton"}};
    for (auto& [a, b] : pairs) {
        GameObject* first = Input::FindUIObject(a);
        GameObject* second = Input::FindUIObject(b);
        ASSERT_TRUE(first && second) << a << " / " << b;
        EXPECT_FALSE(Overlap(Bounds(first), Bounds(second))) << a << " touches " << b;
    }
}

TEST_F(LayoutTest, SubTabBarsLeaveThePageTitlesClear) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 14);
    Boot();
    for (auto [tab, panel] :
         {std::pair{"NavButton2", "EvolutionPanel"}, std::pair{"NavButton3", "CardsPanel"}}) {
        ASSERT_TRUE(Click(tab));
        Frames(30);
        GameObject* root = Input::FindUIObject(panel);
        GameObject* bar = Input::FindUIObject(std::string(panel) + "/SubTabs");
        ASSERT_TRUE(root && bar) << panel;
        int titles = 0;
        for (Text* t : root->GetComponentsInChildren<Text>(true))
            if (t->GetGameObject()->Name() == "Title") {
                ++titles;
                EXPECT_FALSE(Overlap(Bounds(t->GetGameObject()), Bounds(bar))) << panel;
            }
        EXPECT_EQ(titles, 2) << panel;
    }
}

TEST_F(LayoutTest, TheChestTipOpensWholeOnTheCanvas) {
    Boot();
    ASSERT_TRUE(Click("BattleChest"));
    auto* tip = WaitForPopup<BattleChestInforPopup>();
    ASSERT_NE(tip, nullptr);
    Frames(30);
    const Box2 box = Bounds(tip->boxObject.Get());
    EXPECT_GE(box.minX, 0);
    EXPECT_GE(box.minY, 0);
    EXPECT_LE(box.maxX, RectTransform::kCanvasWidth);
    EXPECT_LE(box.maxY, RectTransform::kCanvasHeight);
    // Clear of the coin counter at the top.
    EXPECT_FALSE(Overlap(box, Bounds(Input::FindUIObject("CoinBar"))));
}

// The shop's summon buttons stand side by side inside the summon panel's frame.
TEST_F(LayoutTest, TheSummonButtonsLieInsideTheirPanel) {
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 14);
    Boot();
    ASSERT_TRUE(Click("NavButton4"));
    Frames(30);
    GameObject* panel = Input::FindUIObject("SummonUI");
    ASSERT_NE(panel, nullptr);
    // The frame's outline is drawn inside its rectangle.
    Box2 inner = Bounds(panel);
    inner.minX += 30, inner.maxX -= 30, inner.minY += 30, inner.maxY -= 30;
    std::vector<Box2> buttons;
    for (Button* b : panel->GetComponentsInChildren<Button>())
        if (b->GetGameObject()->GetComponent<SummonButton>()) {
            const Box2 box = Bounds(b->GetGameObject());
            EXPECT_GE(box.minX, inner.minX) << b->GetGameObject()->Name();
            EXPECT_LE(box.maxX, inner.maxX) << b->GetGameObject()->Name();
            for (const Box2& other : buttons)
                EXPECT_FALSE(Overlap(box, other)) << b->GetGameObject()->Name();
            buttons.push_back(box);
        }
    EXPECT_GE(buttons.size(), 3u);
}

// Fighters enter with their feet on the lane's walkable band (the band the maps' road is drawn
// over), whatever the random place on it; a fallen base turns to its ruin on its own spot
// instead of sinking below the lane.
TEST_F(LayoutTest, FightersEnterOnTheLaneAndAFallenBaseStaysWhereItStood) {
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    Frames(5);
    const Map* map = Battle()->map.Get();
    ASSERT_TRUE(map && map->lowerBoundPos && map->upperBoundPos);
    const float lower = map->lowerBoundPos->Position().y, upper = map->upperBoundPos->Position().y;
    ASSERT_LT(lower, upper);
    SpawnAllyButton* button = Battle()->battleUI->listSpawnAllyButton.front().Get();
    ASSERT_NE(button, nullptr);
    Battle()->ChangeFood(1000);
    for (int i = 0; i < 12; ++i) {
        Ally* ally = button->SpawnCharacter();
        ASSERT_NE(ally, nullptr);
        const float feet = ally->GetTransform()->Position().y;
        EXPECT_GE(feet, lower - 1e-4f) << "ally " << i;
        EXPECT_LE(feet, upper + 1e-4f) << "ally " << i;
        const float enemy = Battle()->EnemySpawnPosition().y;
        EXPECT_GE(enemy, lower - 1e-4f) << "enemy " << i;
        EXPECT_LE(enemy, upper + 1e-4f) << "enemy " << i;
    }

    BaseUnit* base = Battle()->baseEnemy.Get();
    ASSERT_NE(base, nullptr);
    Ref<SpriteRenderer> body = base->bodySprite;
    ASSERT_NE(body.Get(), nullptr);
    const Vector3 stood = body->GetTransform()->Position();
    const std::string ruin = base->ruinedSprite;
    ASSERT_FALSE(ruin.empty());
    base->TakeDamage(1e9f, false);
    // Past the fall's second.
    Frames(80);
    ASSERT_NE(body.Get(), nullptr) << "the ruin is still shown";
    EXPECT_EQ(body->sprite, ruin);
    const Vector3 now = body->GetTransform()->Position();
    EXPECT_NEAR(now.x, stood.x, 1e-3f);
    EXPECT_NEAR(now.y, stood.y, 1e-3f);
}
}  // namespace
