// Rect transforms, layout groups, rich text, the palette and canvas-group alpha.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "support/EngineTest.h"

namespace {
// Every test gets a fresh root canvas of 1080 by 1920, with y pointing up. A child made without
// touching its anchors sits at its parent's centre, so under the canvas its offsets are counted
// from (540, 960).
class UIRectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = Canvas::Create("Canvas");
    }
    RectTransform* Make(const char* name, GameObject* parent, Vector2 size = {100, 100}) {
        return CreateUIObject(name, parent, size)->GetComponent<RectTransform>();
    }
    Canvas* canvas = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.width, w, 0.01f);
    EXPECT_NEAR(r.height, h, 0.01f);
}

TEST_F(UIRectTest, RootCanvasCoversTheVirtualCanvas) {
    auto* rt = canvas->GetComponent<RectTransform>();
    ExpectRect(rt->WorldRect(), 0, 0, 1080, 1920);
}

// sizeDelta is added to the span between the anchors: it is the plain size where the anchors meet
// and an inset where they are apart. The stretched case gives 400 - 20 = 380 by 200 - 40 = 160
// around the same centre, so the corner lands at (350, 880).
struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect expected;  // world, inside a 400 x 200 parent whose lower-left corner is at (340, 860)
};

// In the top-left case the anchor is (340, 1060) and the offset (10, -10) puts the pivot at (350,
// 1050). The pivot is the rectangle's own top-left corner, so the lower edge is 1050 - 40 = 1010.
TEST_F(UIRectTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent) {
    const PlacementCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {490, 935, 100, 50}},
        {"offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {30, -20}, {520, 915, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {80, 40}, {10, -10}, {350, 1010, 80, 40}},
        {"stretched with insets",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {-20, -40},
         {0, 0},
         {350, 880, 380, 160}},
        {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 5}, {340, 865, 400, 30}},
        {"right half", {.5f, 0}, {1, 1}, {1, .5f}, {0, 0}, {0, 0}, {540, 860, 200, 200}},
    };
    auto* parent = Make("Parent", canvas->GetGameObject(), {400, 200});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* rt = Make("Child", parent->GetGameObject());
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        // The position goes in last because it is measured from the anchors to the pivot, and both
        // have just changed.
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(rt->WorldRect(), c.expected.x, c.expected.y, c.expected.width,
                   c.expected.height);
        EXPECT_EQ(rt->AnchoredPosition(), c.anchored);
        DestroyImmediate(rt->GetGameObject());
    }
}

TEST_F(UIRectTest, TransformMovesAndParentResizesKeepBothViewsInStep) {
    auto* parent = Make("Parent", canvas->GetGameObject(), {400, 200});
    auto* child = Make("Child", parent->GetGameObject(), {0, 0});
    child->anchorMin = {1, 1};
    child->anchorMax = {1, 1};
    child->sizeDelta = {50, 50};
    child->SetAnchoredPosition({-25, -25});
    // Moving the object through its Transform becomes its anchored position.
    child->GetTransform()->SetPosition({700, 1000, 0});
    // The parent spans 340 to 740 and 860 to 1060, so the anchor corner is (740, 1060) and the new
    // offset is (-40, -60).
    EXPECT_EQ(child->AnchoredPosition(), Vector2(700 - 740, 1000 - 1060));
    // Growing the parent keeps the child where it is from its anchor (the top-right corner).
    parent->sizeDelta = {600, 200};
    // The parent grows around its own centre: its right edge moves from 740 to 840 and carries the
    // child's centre from x 700 to 800, while the offset stays the same.
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-40, -60));
    ExpectRect(child->WorldRect(), 840 - 40 - 25, 1060 - 60 - 25, 50, 50);
}

TEST_F(UIRectTest, ScaledAndRotatedParentsCarryTheirChildren) {
    auto* parent = Make("Parent", canvas->GetGameObject(), {200, 100});
    parent->GetTransform()->SetLocalScale({2, 2, 1});
    auto* child = Make("Child", parent->GetGameObject(), {50, 50});
    child->SetAnchoredPosition({25, 0});
    // The parent's scale applies to the child's offset and size alike: 25 becomes 50, putting the
    // centre at (590, 960), and 50 becomes 100, putting the corner at (540, 910).
    ExpectRect(child->WorldRect(), 540, 910, 100, 100);

    parent->GetTransform()->SetLocalScale({1, 1, 1});
    parent->GetTransform()->SetLocalRotation(90);
    // Rotated a quarter turn, the child's centre moves from the right of the parent to above it.
    Vector3 c = child->WorldCenter();
    EXPECT_NEAR(c.x, 540, 0.01f);
    EXPECT_NEAR(c.y, 985, 0.01f);
    // The turned child covers 515 to 565 by 960 to 1010, so the first point is inside and the
    // second is off to the right.
    EXPECT_TRUE(child->ContainsWorldPoint({540, 1005}));
    EXPECT_FALSE(child->ContainsWorldPoint({590, 960}));
}

TEST_F(UIRectTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    auto* list = Make("List", canvas->GetGameObject(), {300, 600});
    auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the checks below use 10 as the left inset, 10 + 20
    // off the width, and 30 and 40 in the height.
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    // With height control and expansion off, the rows keep the 100, 110 and 120 they were made
    // with and the group only places them.
    group->childControlHeight = false;
    group->childForceExpandHeight = false;
    RectTransform* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = Make("Item", list->GetGameObject(), {50, 100.0f + i * 10});
    Canvas::UpdateCanvases();
    // The list's top edge is at 960 + 300; rows start below the top padding.
    float top = 1260 - 30;
    for (int i = 0; i < 3; ++i) {
        Rect r = items[i]->WorldRect();
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.y + r.height, top, 0.01f);
        EXPECT_NEAR(r.height, 100 + i * 10, 0.01f);
        // Widths fill the inner width (controlled and expanded by default).
        EXPECT_NEAR(r.x, 390 + 10, 0.01f);
        EXPECT_NEAR(r.width, 300 - 30, 0.01f);
        // Rows run downwards while y points up, so the tops fall at 1230, 1125 and 1010.
        top -= r.height + 5;
    }
    // Axis 1 is vertical. The total of 410 follows the content, not the list's current height of
    // 600.
    EXPECT_NEAR(group->PreferredSize(1), 30 + 40 + 100 + 110 + 120 + 2 * 5, 0.01f);
}

TEST_F(UIRectTest, HorizontalGroupSharesSpaceByFlexibilityAndRespectsPreferredSizes) {
    auto* row = Make("Row", canvas->GetGameObject(), {600, 100});
    auto* group = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // Without forced expansion the spare width goes only to children with a flexible width, so
    // Fixed stays at 100.
    group->childForceExpandWidth = false;
    auto* fixed = Make("Fixed", row->GetGameObject());
    fixed->GetGameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
    auto* a = Make("A", row->GetGameObject());
    auto* ea = a->GetGameObject()->AddComponent<LayoutElement>();
    ea->preferredWidth = 50;
    ea->flexibleWidth = 1;
    auto* b = Make("B", row->GetGameObject());
    auto* eb = b->GetGameObject()->AddComponent<LayoutElement>();
    eb->preferredWidth = 50;
    eb->flexibleWidth = 3;
    Canvas::UpdateCanvases();
    // 400 left over: a quarter to A, three quarters to B.
    ExpectRect(fixed->WorldRect(), 240, 910, 100, 100);
    // A takes 50 + 100 and B 50 + 300; with Fixed they fill the row from 240 to 840.
    ExpectRect(a->WorldRect(), 340, 910, 150, 100);
    ExpectRect(b->WorldRect(), 490, 910, 350, 100);
}

TEST_F(UIRectTest, GridFillsRowsFromItsStartCorner) {
    auto* grid = Make("Grid", canvas->GetGameObject(), {400, 400});
    auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    // The start corner sets the order in which cells fill the block, not where the block sits:
    // index 0 takes the rightmost column, and the two cells of the second row leave the left
    // column empty.
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Make("Cell", grid->GetGameObject()));
    Canvas::UpdateCanvases();
    // The block is 320 wide, against the left edge (upper-left alignment); from the right.
    float left = 340, top = 1160;
    // Columns count from the left and rows from the top, in steps of 100 + 10 and 50 + 20. The
    // last 50 leads from a cell's top to its lower edge: cell(2, 1) is at (560, 1040).
    auto cell = [&](int col, int row) {
        return Rect(left + col * 110, top - row * 70 - 50, 100, 50);
    };
    auto expect = [&](int i, Rect r) {
        SCOPED_TRACE(i);
        ExpectRect(cells[i]->WorldRect(), r.x, r.y, r.width, r.height);
    };
    expect(0, cell(2, 0));
    expect(2, cell(0, 0));
    expect(3, cell(2, 1));
    expect(4, cell(1, 1));
    EXPECT_NEAR(g->PreferredSize(1), 2 * 50 + 20, 0.01f);
}

TEST_F(UIRectTest, ContentSizeFitterGrowsToItsGroupsPreferredSize) {
    auto* content = Make("Content", canvas->GetGameObject(), {300, 10});
    content->GetGameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
    auto* fit = content->GetGameObject()->AddComponent<ContentSizeFitter>();
    // The fitter replaces the starting height of 10. Items count with their preferredHeight of 80,
    // not the 100 they get from Make.
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        auto* item = Make("Item", content->GetGameObject());
        item->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 80;
    }
    Canvas::UpdateCanvases();
    EXPECT_NEAR(content->Size().y, 4 * 80 + 3 * 10, 0.01f);
    // A hidden item leaves the layout.
    content->GetGameObject()->Child(0)->SetActive(false);
    // The item's 80 and one gap of 10 both go, so 350 becomes 260.
    Canvas::UpdateCanvases();
    EXPECT_NEAR(content->Size().y, 3 * 80 + 2 * 10, 0.01f);
}

// Understood markup vanishes from the text, while a tag that can't be read stays as literal
// characters. A closing colour tag returns to the enclosing colour, and one with nothing to close
// is dropped: in the #zzzzzz case the opening tag is kept but its closing tag disappears.
TEST(RichTextTest, ColourTagsNestAndOtherMarkupIsDroppedOrKept) {
    const Color base = Color::White();
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    // Eight hex digits carry alpha last: 80 is 128, hence 128 / 255. The third field of a run
    // marks bold.
    struct Case {
        const char* text;
        std::vector<RichTextRun> runs;
    } cases[] = {
        {"plain", {{"plain", base}}},
        {"a <color=#ff0000>b</color> c", {{"a ", base}, {"b", red}, {" c", base}}},
        {"<color=#ff0000>x<color=#00ff00>y</color>z</color>",
         {{"x", red}, {"y", green}, {"z", red}}},
        {"<color=#ff000080>h</color>", {{"h", {1, 0, 0, 128 / 255.0f}}}},
        {"<color=red>r</color>", {{"r", red}}},
        {"1 < 2 and <b>bold</b>", {{"1 < 2 and ", base}, {"bold", base, true}}},
        {"<color=#zzzzzz>kept</color>", {{"<color=#zzzzzz>kept", base}}},
        {"stray</color> close", {{"stray close", base}}},
        {"<size=40>big</size>", {{"big", base}}},
        {"<unknown>", {{"<unknown>", base}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::Parse(c.text, base), c.runs);
    }
    EXPECT_EQ(RichText::Strip("Win <color=#ffcc00>+12</color> coins"), "Win +12 coins");
}

TEST_F(UIRectTest, PaletteGivesListedPrefixedAndStableLooks) {
    // The shipped palette, wherever the build folder lies.
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    Palette::Reload();
    SpriteLook close = Palette::Find("button_close");
    EXPECT_TRUE(close.listed);
    EXPECT_EQ(close.shape, SpriteShape::Circle);
    Color expected;
    ASSERT_TRUE(ParseHtmlColor("#c0392b", expected));
    EXPECT_EQ(close.color, expected);

    // This name is matched by its prefix, and such a match counts as listed.
    SpriteLook icon = Palette::Find("icon_some_new_thing");
    EXPECT_TRUE(icon.listed);
    EXPECT_EQ(icon.shape, SpriteShape::Circle);

    // An unlisted name still gets a colour: the same name repeats it, and these two names differ.
    SpriteLook a = Palette::Find("never_heard_of_it");
    EXPECT_FALSE(a.listed);
    EXPECT_EQ(a.color, Palette::Find("never_heard_of_it").color);
    EXPECT_FALSE(a.color == Palette::Find("never_heard_of_that").color);

    auto* image = CreateUIObject("Icon", canvas->GetGameObject())->AddComponent<Image>();
    image->sprite = "button_close";
    // The sprite is set first, since the native size belongs to it: 110 by 110 here.
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), Vector2(110, 110));
    // The image colour tints the palette colour; grey takes the colour out.
    image->color = {1, 1, 1, 0.5f};
    EXPECT_NEAR(image->FinalColor().a, 0.5f, 1e-6f);
    image->grayscale = 1;
    Color g = image->FinalColor();
    EXPECT_NEAR(g.r, g.g, 1e-5f);
    EXPECT_NEAR(g.g, g.b, 1e-5f);
}

TEST_F(UIRectTest, CanvasGroupAlphaMultipliesUpToAGroupThatIgnoresItsParents) {
    auto* outer = Make("Outer", canvas->GetGameObject());
    outer->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* middle = Make("Middle", outer->GetGameObject());
    middle->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* inner = Make("Inner", middle->GetGameObject());
    auto* image = inner->GetGameObject()->AddComponent<Image>();
    EXPECT_NEAR(image->DrawColor().a, 0.25f, 1e-6f);
    // A group on the image's own object counts too, and ignoreParentGroups ends the walk there, so
    // 0.8 stands alone instead of being multiplied by 0.25.
    auto* own = inner->GetGameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    own->alpha = 0.8f;
    EXPECT_NEAR(image->DrawColor().a, 0.8f, 1e-6f);
    // A disabled group neither multiplies nor stops the walk, so both 0.5 groups above apply
    // again.
    own->SetEnabled(false);
    EXPECT_NEAR(image->DrawColor().a, 0.25f, 1e-6f);
}
}  // namespace

// A frame's nine-slice border: one width for every edge or four, and a warning (no border) for
// anything else.
TEST_F(UIRectTest, PaletteReadsNineSliceBorders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("lane-slice-" + std::to_string(::getpid()));
    fs::create_directories(root / "ui");
    // Both streams are temporaries, closed at the end of their statements, so the files are fully
    // written before the palette is read.
    std::ofstream(root / ".content-root") << "";
    std::ofstream(root / "ui" / "palette.json") << R"({"sprites": {
        "even": {"slice": 12}, "four": {"slice": [1, 2, 3, 4]}, "plain": {},
        "negative": {"slice": -3}, "three": {"slice": [1, 2, 3]}, "text": {"slice": "wide"}}})";
    std::vector<std::string> warnings;
    // In place before Reload so that no palette warning is missed. The sink holds `warnings` by
    // reference, so it must be removed before this test returns.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Content::SetRoot(root);
    Palette::Reload();
    SliceBorder even = Palette::Find("even").slice, four = Palette::Find("four").slice;
    EXPECT_TRUE(even.Any());
    EXPECT_EQ(even.left, 12);
    EXPECT_EQ(even.top, 12);
    // Four numbers are read as left, bottom, right, top.
    EXPECT_EQ(four.left, 1);
    EXPECT_EQ(four.bottom, 2);
    EXPECT_EQ(four.right, 3);
    EXPECT_EQ(four.top, 4);
    for (const char* name : {"plain", "negative", "three", "text"}) {
        EXPECT_FALSE(Palette::Find(name).slice.Any()) << name;
    }
    // "negative", "three" and "text" account for one warning each; "plain" has no slice at all,
    // which is valid and silent.
    EXPECT_EQ(warnings.size(), 3u);
    // The sink, root and palette outlive this test. Reload follows the cleared root so that
    // sprites from the folder about to be deleted don't linger.
    Log::SetSink({});
    Content::SetRoot({});
    Palette::Reload();
    fs::remove_all(root);
}
