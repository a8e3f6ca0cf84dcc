/*
 * Builds the dungeon screen and its popups in code and wires the created widgets into the fields
 * that DungeonState and the popup classes read. BuildScreen works on the live screen object, while
 * the tile and the popups are built as templates and handed over to the UIController or the
 * PopupController. The texts and sprites given here are mostly starting values that the owning
 * classes replace when they are filled. Reward templates are adopted before whatever points at
 * them, since those links are raw pointers.
 */
#include "progression/dungeons/DungeonLayout.h"

#include <string>

#include "battle/popups/BattlePopupLayout.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/RewardObject.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/widgets/ButtonPress.h"
#include "engine/ui/LayoutGroup.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/dungeons/DungeonInforPopup.h"
#include "progression/dungeons/DungeonLosePopup.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/dungeons/DungeonWinPopup.h"
#include "progression/dungeons/PauseDungeonPopup.h"
#include "progression/dungeons/SkipDungeonPopup.h"

using namespace UiBuild;

namespace {
Button* Pressed(Button* b) {
    // Adds the press behaviour to the button's own object and returns the same button, so the call
    // can wrap a MakeButton expression.
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

Button* PanelButton(GameObject* panel, const std::string& name, Vector2 position,
                    const std::string& sprite, const std::string& term, Vector2 size = {520, 130}) {
    return Pressed(MakeButton(name, panel, size, position, sprite, term, 44));
}

GameObject* Row(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* row = Box(name, parent, size, position);
    // Children keep their own size and are centred as a group with 16 between them. Two rewards
    // 100 wide take 216, from -108 to 108 around the middle.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return row;
}

// One dungeon tile: its art, name, chapter, key label, the rewards of its highest chapter, and
// the lock with the text on how to open it.
std::unique_ptr<GameObject> TileTemplate(const RewardObject* reward) {
    auto root = GameObject::CreateTemplate("DungeonTile");
    root->AddComponent<RectTransform>()->sizeDelta = {1000, 400};
    auto* tile = root->AddComponent<DungeonTypeUI>();
    // The art sits on the root itself, as does the button, so the whole tile is the tap area.
    tile->backgroundImage.Reset(AddImage(root.get(), "dungeon_gem_mine", true));
    auto* button = root->AddComponent<Button>();
    tile->openButton.Reset(button);
    tile->dungeonNameText.Reset(Label("Name", root.get(), {700, 80}, {-120, 140}, "", 52));
    // "Open" and "Lock" are separate children, so that each state can be switched on its own. The
    // name hangs on the root and stays in both; keys, chapter and rewards belong to the open state
    // alone.
    GameObject* open = Stretched("Open", root.get());
    tile->dungeonOpen.Reset(open);
    GameObject* keys = Box("Keys", open, {240, 90}, {360, 140});
    AddImage(keys, "top_bar", false);
    tile->keyIconImage.Reset(
        AddImage(Box("KeyIcon", keys, {70, 70}, {-75, 0}), "icon_dungeon_key", false));
    tile->keyAmountText.Reset(Label("KeyAmount", keys, {160, 70}, {30, 0}, "0/0", 40, true));
    Label("ChapterLabel", open, {300, 60}, {-330, 60}, "Dungeon/Chapter", 36);
    tile->difficultyAmountText.Reset(
        Label("ChapterNumber", open, {100, 60}, {-150, 60}, "1", 40, true));
    GameObject* rewards = Row("Rewards", open, {900, 170}, {0, -90});
    tile->rewardsTransformParent.Reset(rewards->GetTransform());
    // Only the pointer is kept, so the reward template must live as long as the tiles made from
    // this template.
    tile->rewardObjectTemplate = reward;
    GameObject* lock = Stretched("Lock", root.get());
    AddImage(lock, "white", false)->color = {0, 0, 0, 0.55f};
    AddImage(Box("LockIcon", lock, {110, 110}, {0, 30}), "lock", false);
    tile->timelineOpenText.Reset(Label("OpenText", lock, {900, 70}, {0, -80}, "", 40));
    tile->dungeonLock.Reset(lock);
    return root;
}

void BuildInforPopup(PopupController* popups, const RewardObject* reward) {
    // The title is left empty because DungeonInforPopup::Init sets the dungeon's name, just as it
    // replaces the art and the key icon given below.
    auto parts = PopupLayout::MakeBigPopup<DungeonInforPopup>("DungeonInforPopup", "", {960, 1300});
    auto* popup = static_cast<DungeonInforPopup*>(parts.popup);
    popup->titleText.Reset(parts.title);
    popup->backgroundImage.Reset(
        AddImage(Box("Art", parts.panel, {860, 300}, {0, 370}), "dungeon_gem_mine", false));
    // At the foot, under the enter and sweep buttons that spend them (the title bar's corner
    // is the close button's).
    GameObject* keys = Box("Keys", parts.panel, {260, 90}, {0, -570});
    AddImage(keys, "top_bar", false);
    popup->keyIconImage.Reset(
        AddImage(Box("KeyIcon", keys, {70, 70}, {-80, 0}), "icon_dungeon_key", false));
    popup->keyAmountText.Reset(Label("KeyAmount", keys, {170, 70}, {30, 0}, "0/0", 40, true));
    Label("ChapterLabel", parts.panel, {400, 60}, {0, 180}, "Dungeon/Chapter", 40);
    popup->previousChapterButton.Reset(Pressed(MakeButton(
        "PreviousChapterButton", parts.panel, {110, 110}, {-260, 100}, "button", "<", 60)));
    popup->nextChapterButton.Reset(Pressed(
        MakeButton("NextChapterButton", parts.panel, {110, 110}, {260, 100}, "button", ">", 60)));
    popup->chapterIndexText.Reset(
        Label("ChapterNumber", parts.panel, {200, 100}, {0, 100}, "1", 70, true));
    GameObject* rewards = Row("Rewards", parts.panel, {860, 180}, {0, -70});
    popup->rewardsTransformParent.Reset(rewards->GetTransform());
    popup->rewardObjectTemplate = reward;
    // The key and ad buttons share one position on purpose: Init shows the key button while a key
    // is left and the ad button otherwise. Moving one means moving the other.
    popup->startWithKeyButton.Reset(PanelButton(parts.panel, "StartWithKeyButton", {0, -270},
                                                "button_green", "Dungeon/StartWithKey"));
    Button* ads = PanelButton(parts.panel, "StartWithAdsButton", {0, -270}, "button_yellow",
                              "Dungeon/StartWithAds");
    popup->startWithAdsButton.Reset(StatusOf(ads, "button_yellow"));
    // The count is a child of the ad button, so it disappears with it when the key button takes
    // its place.
    popup->numberAdsText.Reset(
        Label("AdsLeft", ads->GetGameObject(), {160, 50}, {190, -40}, "0/0", 32, true));
    // Heights decide the spacing: buttons 130 high at -270 and -440 leave 40 between them, and the
    // key box, 90 high at -570, starts 20 below this one.
    Button* skip = PanelButton(parts.panel, "SkipButton", {0, -440}, "button", "Dungeon/Sweep");
    auto* skipButton = skip->GetGameObject()->AddComponent<SkipDungeonButton>();
    skipButton->buttonStatus.Reset(StatusOf(skip, "button"));
    // OpenSkipDungeonPopup uses both values when a sweep is refused: the condition while sweeping
    // is locked, the text once it is unlocked but this chapter cannot be swept.
    skipButton->unlockCondition = UnlockConditionContent::Find("Dungeon_Sweep");
    skipButton->skipConditionLocalizedString = "Dungeon/SweepCondition";
    popup->skipButton.Reset(skipButton);
    // Adoption comes last because it moves parts.root away; the wiring above still works on the
    // tree that `parts` holds.
    popups->dungeonInforPopup.Set(popups->AdoptTemplate<DungeonInforPopup>(std::move(parts.root)));
}
}  // namespace

void DungeonLayout::BuildScreen(DungeonState* state, UIController* ui) {
    GameObject* screen = state->GetGameObject();
    state->winDungeonSfx = "win";
    state->loseDungeonSfx = "lose";
    GameObject* start = Stretched("StartUI", screen);
    state->startUI.Reset(start);
    AddImage(Stretched("Background", start), "background", true);
    Label("Title", start, {900, 100}, {0, 760}, "Screen/Dungeon", 64);
    state->counterTimeText.Reset(
        Label("KeysRefill", start, {900, 60}, {0, 680}, "Dungeon/KeysRefill", 38));
    // Tiles are 400 high and 30 apart, so three fill 3 * 400 + 2 * 30 = 1260 of the 1300; a longer
    // list would run past the box. The column leaves the tiles' sizes alone and stacks them from
    // the top.
    GameObject* list = Box("Dungeons", start, {1000, 1300}, {0, -80});
    auto* column = list->AddComponent<VerticalLayoutGroup>();
    column->spacing = 30;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    auto* group = list->AddComponent<MainDungeonTypeUI>();
    group->dungeonUIGroupTransform.Reset(list->GetTransform());
    // Without a DataController the group simply keeps its default list, and the rest of the screen
    // is still built.
    if (DataController* data = DataController::Instance()) group->dungeons = data->dungeons;
    state->mainDungeonTypeUis.emplace_back(group);
    state->dungeonTypeUIGroupTransform.Reset(list->GetTransform());
    // Adopted by the UIController before the tile template is made, because TileTemplate stores
    // this pointer. The popups get a reward template of their own in BuildPopups.
    const auto* reward =
        ui->AdoptTemplate(BattlePopupLayout::MakeRewardTemplate())->GetComponent<RewardObject>();
    state->dungeonTypeUITemplate =
        ui->AdoptTemplate(TileTemplate(reward))->GetComponent<DungeonTypeUI>();

    // The running dungeon's layer is a sibling of StartUI, so the list and the HUD can be switched
    // separately.
    GameObject* play = Stretched("PlayUI", screen);
    state->playUI.Reset(play);
    state->battleUITransform.Reset(Stretched("HUD", play)->GetTransform());
    Button* pause =
        Pressed(MakeButton("PauseButton", play, {120, 120}, {-450, 790}, "button", "", 50));
    Label("Label", pause->GetGameObject(), {120, 120}, {}, "II", 56, true);
    // Bound directly because the screen is a live object. DungeonInforPopup, built as a template,
    // binds its clicks in OnCreated instead.
    BindClick(Ref<Button>(pause), state, &DungeonState::OnOpenPausePopup);
    // The running boosters, as on the campaign's HUD.
    for (TimedBoosteIconMini* mini : BoosterLayout::BuildMiniIcons(play, {330, 790}))
        state->timedBoosteIconMinis.emplace_back(mini);
    GameObject* killed = Box("Killed", play, {420, 90}, {0, 790});
    AddImage(killed, "top_bar", false);
    state->enemyKilledAmountText.Reset(
        Label("Amount", killed, {400, 80}, {}, "Dungeon/Killed", 40));
    // The screen starts with the dungeon list showing; the HUD stays hidden until a run needs it.
    play->SetActive(false);
}

void DungeonLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    // One template serves both the chapter popup and the win popup, so a change to it shows in
    // both.
    const RewardObject* reward =
        popups->AdoptTemplate<RewardObject>(BattlePopupLayout::MakeRewardTemplate());
    BuildInforPopup(popups, reward);
    {
        auto parts = PopupLayout::MakeBigPopup<SkipDungeonPopup>("SkipDungeonPopup",
                                                                 "Dungeon/SweepTitle", {900, 700});
        auto* popup = static_cast<SkipDungeonPopup*>(parts.popup);
        Label("Text", parts.panel, {800, 200}, {0, 100}, "Dungeon/SweepText", 42);
        popup->confirmButton.Reset(PanelButton(parts.panel, "ConfirmButton", {0, -160},
                                               "button_green", "Dungeon/SweepConfirm"));
        popups->skipDungeonPopup.Set(
            popups->AdoptTemplate<SkipDungeonPopup>(std::move(parts.root)));
    }
    {
        auto parts =
            PopupLayout::MakeBigPopup<DungeonWinPopup>("DungeonWinPopup", "Result/Win", {900, 900});
        auto* popup = static_cast<DungeonWinPopup*>(parts.popup);
        // The corner close button is hidden, which leaves the collect button as the popup's way
        // out.
        if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
        GameObject* rewards = Row("Rewards", parts.panel, {820, 200}, {0, 100});
        popup->rewardsTransformParent.Reset(rewards->GetTransform());
        popup->rewardObjectTemplate = reward;
        Button* collect =
            PanelButton(parts.panel, "CollectButton", {0, -220}, "button_green", "Result/Collect");
        popup->collectButton.Reset(collect);
        // The same button goes into two fields: collectButton names it, and `buttons` is the list
        // the popup keeps of its buttons.
        popup->buttons.emplace_back(collect);
        popups->dungeonWinPopup.Set(popups->AdoptTemplate<DungeonWinPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<DungeonLosePopup>("DungeonLosePopup", "Result/Lose",
                                                                 {900, 700});
        auto* popup = static_cast<DungeonLosePopup*>(parts.popup);
        if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
        Label("Text", parts.panel, {800, 200}, {0, 80}, "Dungeon/LoseText", 42);
        // Points the popup's closeButton at the large button at the foot, after the corner one was
        // hidden, so closing is done from there.
        popup->closeButton.Reset(
            PanelButton(parts.panel, "OkButton", {0, -180}, "button_green", "Result/Collect"));
        popups->dungeonLosePopup.Set(
            popups->AdoptTemplate<DungeonLosePopup>(std::move(parts.root)));
    }
    {
        // Unlike the two result popups, this one keeps the corner close button beside its resume
        // and end buttons.
        auto parts = PopupLayout::MakeBigPopup<PauseDungeonPopup>("PauseDungeonPopup",
                                                                  "Pause/Title", {900, 800});
        auto* popup = static_cast<PauseDungeonPopup*>(parts.popup);
        popup->resumeButton.Reset(
            PanelButton(parts.panel, "ResumeButton", {0, 80}, "button_green", "Pause/Resume"));
        popup->endDungeonButton.Reset(PanelButton(parts.panel, "EndDungeonButton", {0, -140},
                                                  "button_red", "Dungeon/EndRun"));
        popups->pauseDungeonPopup.Set(
            popups->AdoptTemplate<PauseDungeonPopup>(std::move(parts.root)));
    }
}
