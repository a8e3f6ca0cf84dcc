/*
 * Builds the mastery screen's object tree in code and stores references to its parts in
 * MasteryState and the helper components. MakeTile assembles a node tile, used both for the
 * scrolling grid and for the preview in the details panel. Build then adds the tree, the panel,
 * the status labels and the buttons, and clicks go back to MasteryState through checked
 * references. Which parts are visible later is decided by MasteryState and MasteryNodeInfor, which
 * switch them on and off. Tiles hold raw node pointers, so the nodes must outlive the screen.
 */
#include "progression/mastery/MasteryScreenLayout.h"

#include <memory>
#include <string>

#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "progression/mastery/MasteryNode.h"
#include "progression/mastery/MasteryState.h"

using namespace UiBuild;

namespace {
// A tile: background, icon, level, the maxed label, the upgrading mark, the selection frame and
// the line from its prerequisites.
MasteryNodeObject* MakeTile(GameObject* parent, MasteryNode* node, Vector2 size) {
    // Offsets derive from the size: for the 170 by 170 tiles used here the icon is 93.5 wide, the
    // level text sits at y -57 and the clock mark at (59, 59).
    GameObject* o = CreateUIObject("Node_" + node->id, parent, size);
    auto* tile = o->AddComponent<MasteryNodeObject>();
    tile->node = node;
    tile->defaultLevelBackgroundSprite = "button";
    tile->upgradedLevelBackgroundSprite = "button_green";
    tile->maxLevelBackgroundSprite = "button_yellow";
    tile->notUnlockedBackgroundSprite = "button_gray";
    // The frame is 16 larger than the tile, so it shows 8 units past each edge. It stays hidden
    // until MasteryState marks the tile as selected.
    GameObject* selected = Box("Selected", o, {size.x + 16, size.y + 16});
    AddImage(selected, "tab_selected", false);
    selected->SetActive(false);
    tile->nodeSelected.Reset(selected);
    tile->backgroundImage.Reset(AddImage(Stretched("Background", o), "button", false));
    GameObject* icon = Box("Icon", o, {size.x * 0.55f, size.x * 0.55f}, {0, 18});
    tile->iconImage.Reset(AddImage(icon, node->iconSprite, false));
    Image* shine = AddImage(Stretched("Shine", icon), "white", false);
    // The overlay stays hidden here and is handed to the UIShiny on the icon, which
    // PlayShinyEffect starts after a completed upgrade.
    shine->GetGameObject()->SetActive(false);
    auto* shiny = icon->AddComponent<UIShiny>();
    shiny->shine.Reset(shine);
    tile->shinyEffects.emplace_back(shiny);
    tile->levelText.Reset(Label("Level", o, {size.x, 44}, {0, -size.y / 2 + 28}, "0/0", 32, true));
    tile->maxLevelText.Reset(
        Label("Max", o, {size.x, 40}, {0, size.y / 2 - 24}, "Mastery/Max", 30));
    GameObject* upgrading = Box("Upgrading", o, {60, 60}, {size.x / 2 - 26, size.y / 2 - 26});
    AddImage(upgrading, "icon_clock", false);
    tile->upgradingObject.Reset(upgrading);
    // Nodes without prerequisites get no line. For a 170 tile the line sits at y 99, 14 above the
    // top edge and inside the 44 gap to the row above. The list is tested only here, so nodes must
    // already be linked when the screen is built.
    if (!node->nodesRequireToUpgradeLevel.empty()) {
        GameObject* line = Box("Line", o, {size.x * 0.6f, 10}, {0, size.y / 2 + 14});
        Image* bar = AddImage(line, "button_gray", false);
        auto* status = line->AddComponent<UIStatus>();
        status->image.Reset(bar);
        status->onSprite = "button_yellow";
        status->offSprite = "button_gray";
        tile->lines.emplace_back(status);
    }
    return tile;
}

}  // namespace

void MasteryScreenLayout::Build(MasteryState* state, const std::vector<MasteryNode*>& nodes,
                                int maxAdsAmountDaily, UIController* ui) {
    (void)ui;
    GameObject* screen = state->GetGameObject();
    AddImage(Stretched("Background", screen), "background", true);
    Label("Title", screen, {900, 100}, {0, 700}, "Screen/Mastery", 64);

    GameObject* view = Box("Tree", screen, {1000, 520}, {0, 235});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, {1000, 520});
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchors and pivot at the top centre make the content grow downward as rows are added, with
    // the first row at the top of the view.
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->pivot = {0.5f, 1};
    contentRect->SetAnchoredPosition({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // Five columns take 5 * 170 + 4 * 24 = 946, plus 20 on the left, and so fit the 1000 wide
    // view. The 30 at the top leaves room for a line above a first-row tile.
    grid->cellSize = {170, 170};
    grid->spacing = {24, 44};
    grid->padding.Edit().top = 30;
    grid->padding.Edit().left = 20;
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 5;
    // The fitter gives the content the height that scrolling depends on: 12 nodes make 3 rows, and
    // 3 * 170 + 2 * 44 + 30 = 628 is more than the 520 the view shows.
    content->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    scroll->content.Reset(contentRect);
    state->nodeObjectsGroupScrollRect.Reset(scroll);
    // The click handlers capture this reference instead of the raw pointer and test it on each
    // click, so a click after the state is gone does nothing.
    Ref<MasteryState> self(state);
    for (MasteryNode* node : nodes) {
        MasteryNodeObject* tile = MakeTile(content, node, {170, 170});
        auto* button = tile->GetGameObject()->AddComponent<Button>();
        tile->button.Reset(button);
        Ref<MasteryNodeObject> target(tile);
        button->onClick.Add([self, target] {
            if (MasteryState* live = self.Get()) live->OnClickNode(target.Get());
        });
        // The order matters: MasteryState::OnShow falls back to the first tile and looks for the
        // first unfinished node in this order.
        state->nodeObjects.emplace_back(tile);
    }

    // The details panel.
    GameObject* panel = Box("NodeInfor", screen, {1000, 480}, {0, -200});
    AddImage(panel, "panel", false);
    auto* infor = panel->AddComponent<MasteryNodeInfor>();
    auto* skeleton = Stretched("Glow", panel)->AddComponent<SkeletonGraphic>();
    auto data = std::make_shared<SkeletonData>();
    // The two animation names must match those MasteryNodeInfor::Init asks for.
    data->animations.push_back({"idle", 2.0f, true, {}, SkeletonPose::Rest});
    data->animations.push_back({"idle_start", 1.0f, true, {}, SkeletonPose::Bob});
    skeleton->skeletonData = data;
    skeleton->state.SetData(data);
    skeleton->unscaledTime = true;
    infor->backgroundSkeletonGraphic.Reset(skeleton);
    GameObject* details = Stretched("Infor", panel);
    infor->inforGroupObject.Reset(details);
    GameObject* previewHolder = Box("Preview", details, {170, 170}, {-360, 80});
    // The preview shows the node it is given; it starts with the first one.
    if (!nodes.empty()) {
        // The preview gets no button and is not added to nodeObjects, so it is never selected or
        // found as the upgrading tile. Without nodes the reference stays empty and
        // MasteryNodeInfor::Init skips it.
        MasteryNodeObject* preview = MakeTile(previewHolder, nodes.front(), {170, 170});
        infor->masteryNodeObject.Reset(preview);
    }
    infor->currentLevelInforText.Reset(
        Label("CurrentLevel", details, {640, 70}, {110, 150}, "", 38, true));
    infor->nextLevelInforText.Reset(
        Label("NextLevel", details, {640, 70}, {110, 70}, "", 38, true));
    infor->upgradeDurationText.Reset(
        Label("Duration", details, {640, 60}, {110, -10}, "", 36, true));
    GameObject* counter = Stretched("Counter", panel);
    Label("Upgrading", counter, {900, 70}, {0, 140}, "Mastery/Upgrading", 44);
    infor->counterTimeSlider.Reset(ReadOnlyBar(counter, "Slider", {800, 48}, {0, 40}));
    infor->counterTimeText.Reset(Label("CounterTime", counter, {600, 70}, {0, -40}, "", 48, true));
    counter->SetActive(false);
    infor->counterTimeGroupObject.Reset(counter);
    state->masteryNodeInfor.Reset(infor);

    // Status labels and buttons, in the panel's lower part.
    auto label = [&](const char* name, const char* term) {
        // The three labels share one place, which works because MasteryState::SetUpgradeStatus
        // shows at most one of them at a time.
        Text* t = Label(name, panel, {900, 80}, {0, -170}, term, 40);
        t->GetGameObject()->SetActive(false);
        return t->GetGameObject();
    };
    state->upgradingObject.Reset(label("AnotherUpgrading", "Mastery/AnotherUpgrading"));
    state->maxLevelObject.Reset(label("MaxLevel", "Mastery/MaxLevel"));
    state->maxPreviousMasteriesObject.Reset(label("NeedPrevious", "Mastery/NeedPrevious"));

    Button* upgrade =
        MakeButton("UpgradeNodeButton", screen, {460, 150}, {0, -540}, "button_green");
    Label("Label", upgrade->GetGameObject(), {440, 60}, {0, 34}, "Mastery/Upgrade", 44);
    Image* costIcon = AddImage(Box("CostIcon", upgrade->GetGameObject(), {54, 54}, {-70, -32}),
                               "icon_coin", false);
    Text* cost = Label("Cost", upgrade->GetGameObject(), {240, 56}, {40, -32}, "0", 40, true);
    auto* upgradeButton = upgrade->GetGameObject()->AddComponent<UpgradeMasteryNodeLevelButton>();
    upgradeButton->buttonStatus.Reset(StatusOf(upgrade, "button_green", cost));
    upgradeButton->resourceIconImage.Reset(costIcon);
    upgradeButton->costToUpgradeText.Reset(cost);
    upgradeButton->upgradeSfx = "collect_gem";
    state->upgradeLevelButton.Reset(upgradeButton);
    upgrade->onClick.Add([self] {
        if (MasteryState* live = self.Get()) live->OnClickUpgradeNode();
    });

    // Skip and complete stand side by side at x -250 and 250 and reach into the space of the
    // centred upgrade button; SetUpgradeStatus never shows them together with it.
    Button* skip = MakeButton("SkipTimeButton", screen, {440, 150}, {-250, -540}, "button_yellow");
    Label("Label", skip->GetGameObject(), {420, 60}, {0, 34}, "Mastery/Skip", 40);
    Text* ads = Label("AdsAmount", skip->GetGameObject(), {420, 56}, {0, -32}, "0/3", 38, true);
    auto* skipButton = skip->GetGameObject()->AddComponent<SkipTimeMasteryNodeButton>();
    skipButton->maxAdsAmountDaily = maxAdsAmountDaily;
    skipButton->adsAmountText.Reset(ads);
    skipButton->buttonStatus.Reset(StatusOf(skip, "button_yellow", nullptr));
    state->skipTimeButton.Reset(skipButton);
    skip->onClick.Add([self] {
        if (MasteryState* live = self.Get()) live->OnClickSkipTime();
    });
    skip->GetGameObject()->SetActive(false);

    Button* complete =
        MakeButton("CompleteUpgradeButton", screen, {440, 150}, {250, -540}, "button_green");
    Label("Label", complete->GetGameObject(), {420, 60}, {0, 34}, "Mastery/Complete", 40);
    Image* gemIcon =
        AddImage(Box("Icon", complete->GetGameObject(), {54, 54}, {-70, -32}), "icon_gem", false);
    Text* price = Label("Price", complete->GetGameObject(), {240, 56}, {40, -32}, "0", 40, true);
    auto* completeButton =
        complete->GetGameObject()->AddComponent<CompleteUpgradeMasteryNodeLevelButton>();
    completeButton->resourceIconImage.Reset(gemIcon);
    completeButton->resourceAmountText.Reset(price);
    completeButton->buttonStatus.Reset(StatusOf(complete, "button_green", price));
    state->completeUpgradeButton.Reset(completeButton);
    complete->onClick.Add([self] {
        if (MasteryState* live = self.Get()) live->OnClickCompleteUpgrade();
    });
    complete->GetGameObject()->SetActive(false);
}
