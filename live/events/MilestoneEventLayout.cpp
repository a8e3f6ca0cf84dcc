/*
 * Builds in code the popups, buttons and progress bars of the milestone events from the loaded
 * specs. BuildPopups makes one popup template per spec and leaves it with the PopupController;
 * BuildEvents then creates the event objects, links each to its gate, booster, popup and widgets,
 * and adds it to the controller. The two meet only through the position in the spec list, so the
 * content must be loaded first, BuildPopups must come before BuildEvents, and the list must not
 * change in between.
 */
#include "live/events/MilestoneEventLayout.h"

#include <memory>
#include <string>

#include "battle/screen/BattleState.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFeedbackLayout.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/utilities/Utilities.h"
#include "core/widgets/ButtonPress.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "live/events/MilestoneEvent.h"
#include "live/events/MilestoneEventContent.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/MilestoneEventPopup.h"
#include "live/events/MilestoneReward.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

using namespace UiBuild;

namespace {
constexpr Vector2 kTileSize{200, 300};
// A tile is 200 wide, so this leaves a gap of 20 between neighbours.
constexpr float kTileSpacing = 220;

// Makes a slider that only displays: the fill is a child the slider resizes, and interactable is
// off so that the player can't drag it.
Slider* Bar(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    GameObject* bar = Box(name, parent, size, position);
    AddImage(bar, "slider_track", false);
    GameObject* fill = Stretched("Fill", bar);
    AddImage(fill, "slider_fill", false);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect.Reset(fill->GetComponent<RectTransform>());
    slider->interactable = false;
    return slider;
}

// Returns the button it was given, so that it can wrap a MakeButton call in place.
Button* Pressable(Button* b) {
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

MilestoneReward* MakeTile(GameObject* content, const MilestoneRewardData& step) {
    const int i = step.milestoneRewardIndex;
    GameObject* o = Box("MilestoneReward_" + std::to_string(i), content, kTileSize);
    // Placed by its centre: the popup's focus brings that point to the middle of the view.
    Anchor(o, {0, 0.5f}, {0.5f, 0.5f},
           {20 + kTileSize.x / 2 + kTileSpacing * static_cast<float>(i), 0});
    // Tile 0 has its centre at 20 + 100 = 120 and tile 1 at 340, measured from the content's left
    // edge.
    auto* tile = o->AddComponent<MilestoneReward>();
    tile->data = step;
    tile->bgImg.Reset(AddImage(o, "popup_header", false));
    tile->bgCollected = "tab_selected";
    tile->bgNextReward = "popup_header";
    tile->bgLocked = "button_gray";
    // Left empty here, unlike the threshold below, which is fixed text taken from the step.
    tile->milestoneText.Reset(Label("Step", o, {180, 50}, {0, 115}, "", 36, true));
    // The collected glow lies behind the picture, so the tick stays readable.
    GameObject* burst = Box("CollectedGraphic", o, {160, 160}, {0, 25});
    AddImage(burst, "circle_glow", false);
    auto* graphic = burst->AddComponent<SkeletonGraphic>();
    graphic->startingAnimation = "idle";
    // Starts hidden, as does the lock below; both are handed to the tile, which holds the
    // references needed to show them.
    burst->SetActive(false);
    tile->collectedSkeletonGraphic.Reset(graphic);
    GameObject* picture = Box("Picture", o, {120, 120}, {0, 25});
    tile->milestoneImg.Reset(AddImage(picture, "icon_mission_flag", false));
    tile->milestoneCollected = "checkmark";
    tile->milestoneNextReward = "icon_mission_flag";
    tile->milestoneLocked = "icon_mission_flag";
    GameObject* icons = Box("Rewards", o, {190, 70}, {0, -80});
    tile->iconsTransform.Reset(icons->GetTransform());
    // Only the first reward is pictured, even if the step holds several. A step without rewards,
    // or whose first stack has no item, leaves the row empty.
    if (!step.rewards.empty() && step.rewards[0].item) {
        const ItemStack& reward = step.rewards[0];
        AddImage(Box("Icon", icons, {56, 56}, {-50, 0}), reward.item->iconSprite, false);
        Label("Amount", icons, {120, 56}, {30, 0},
              Utilities::ConvertNumber(static_cast<double>(reward.CalculatedAmount())), 32, true);
    }
    Label("Threshold", o, {190, 40}, {0, -125}, std::to_string(step.threshold), 26, true);
    GameObject* lock = Box("Lock", o, {70, 70}, {60, 90});
    AddImage(lock, "lock", false);
    lock->SetActive(false);
    tile->lockIcon.Reset(lock);
    return tile;
}

std::unique_ptr<GameObject> MakePopup(const MilestoneEventSpec& spec) {
    auto parts = PopupLayout::MakeBigPopup<MilestoneEventPopup>("MilestoneEventPopup",
                                                                "Milestone/Title", {980, 1300});
    auto* popup = static_cast<MilestoneEventPopup*>(parts.popup);
    GameObject* panel = parts.panel;

    GameObject* main = Box("MainUI", panel, {980, 1100}, {0, -60});
    popup->mainUi.Reset(main);
    GameObject* clock = Box("Time", main, {500, 60}, {0, 470});
    AddImage(Box("Icon", clock, {50, 50}, {-150, 0}), "icon_clock", false);
    popup->timeText.Reset(Label("TimeText", clock, {300, 60}, {40, 0}, "", 36, true));
    popup->milestoneThresholdSlider.Reset(Bar("ThresholdSlider", main, {700, 44}, {0, 380}));
    popup->progressText.Reset(Label("ProgressText", main, {300, 44}, {0, 380}, "0/0", 30, true));
    Label("StepsLabel", main, {700, 40}, {0, 310}, "Milestone/Steps", 28);
    Slider* steps = Bar("ProgressSlider", main, {800, 22}, {0, 270});
    // This slider counts steps, not points: with 5 steps its full length stands for 5.
    steps->maxValue = static_cast<float>(spec.steps.size());
    popup->progressSlider.Reset(steps);

    // The view's origin is its left edge: the focus puts the current tile 485 to its right,
    // the middle of the view.
    GameObject* view = Box("MilestoneRewardsScroll", main, {920, 340}, {0, 50});
    // The pivot is on the left edge, so x = -460, half of the 920 width, centres the view in its
    // parent.
    Anchor(view, {0.5f, 0.5f}, {0, 0.5f}, {-460, 50});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    // For 5 steps this gives 1140. The last tile's centre is at 1000 and its right edge at 1100,
    // which leaves 40 free after it, against 20 before the first tile.
    const float width = 40 + kTileSpacing * static_cast<float>(spec.steps.size());
    GameObject* content = Box("Content", view, {width, 340});
    // The anchors pin the content to the view's left edge and stretch it over the view's height.
    // That changes the meaning of sizeDelta: its y is now what is added to the view's height, so
    // the 340 given to Box has to become 0.
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {0, 1};
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta = {width, 0};
    // With the pivot on the left, position 0 shows the start of the ladder first.
    contentRect->SetAnchoredPosition({0, 0});
    scroll->content.Reset(contentRect);
    popup->milestoneRewardsScrollRect.Reset(scroll);
    // Tiles are added in the ladder's order, so milestoneRewards[i] belongs to step i.
    for (const MilestoneRewardData& step : spec.steps)
        popup->milestoneRewards.emplace_back(MakeTile(content, step));
    Label("Info", main, {880, 200}, {0, -250}, "Milestone/Info", 30);

    GameObject* howTo = Box("HowToPlayUI", panel, {900, 1000}, {0, -60});
    Label("Text", howTo, {860, 900}, {0, 0}, "Milestone/HowToPlay", 34);
    // The popup starts on its main view, so the explanation is built hidden.
    howTo->SetActive(false);
    popup->howToPlayUi.Reset(howTo);

    // The button hangs on the panel, not on either view, so it stays when one of them is hidden.
    Button* help = Pressable(
        MakeButton("HowToPlayButton", panel, {110, 110}, {-400, 560}, "button_yellow", "", 50));
    Label("Mark", help->GetGameObject(), {110, 110}, {}, "?", 60, true);
    Ref<MilestoneEventPopup> self(popup);
    help->onClick.Add([self] {
        if (MilestoneEventPopup* live = self.Get()) live->OnClickHowToPlay();
    });
    return std::move(parts.root);
}
}  // namespace

// Adds one entry per spec, in the order of Events() and without skipping any. BuildEvents finds an
// event's popup by that index, so leaving out an entry here would shift all later popups to the
// wrong event.
void MilestoneEventLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    for (const MilestoneEventSpec& spec : MilestoneEventContent::Events()) {
        PopupTemplate<MilestoneEventPopup> field;
        // AdoptTemplate takes over the popup built here; the list below keeps only the field that
        // refers to it.
        field.Set(popups->AdoptTemplate<MilestoneEventPopup>(MakePopup(spec)));
        popups->milestoneEventPopups.push_back(field);
    }
}

void MilestoneEventLayout::BuildEvents(BattleState* home, MilestoneEventController* controller,
                                       UIController* ui) {
    // Without a start view or a controller nothing is built at all.
    GameObject* start = home ? home->startUI.Get() : nullptr;
    if (!start || !controller) return;
    const auto& specs = MilestoneEventContent::Events();
    PopupController* popups = PopupController::Instance();
    TimedBoosterButton* hud = home->timedBoosterButton.Get();
    // The index counts skipped specs too, which keeps popups and events paired. It also places the
    // buttons, at y = 487, 377, 267 and so on; a skipped spec leaves its place empty.
    for (size_t i = 0; i < specs.size(); ++i) {
        const MilestoneEventSpec& spec = specs[i];
        // The cast yields null both for a condition of another type and for a null result, so one
        // check covers the two.
        auto* gate = dynamic_cast<MilestoneEventUnlockCondition*>(
            UnlockConditionContent::Find(spec.unlockCondition));
        if (!gate) {
            Log::Error("milestone event '{}': '{}' is not a milestone event condition", spec.id,
                       spec.unlockCondition);
            // Only this event is dropped; the ones after it are still built.
            continue;
        }
        // On the screen itself, so that it lives through the battle's play view too.
        auto* event = GameObject::Create("MilestoneEvent_" + spec.id, home->GetGameObject())
                          ->AddComponent<MilestoneEvent>();
        event->id = spec.id;
        event->unlockCondition = gate;
        event->milestoneDataList = spec.steps;
        event->x2EventPointsBooster = BoosterContent::Find(spec.x2EventPointsBooster);
        // If no popup was built for this index, eventPopup stays null and the button opens
        // nothing.
        if (popups && i < popups->milestoneEventPopups.size())
            event->eventPopup = popups->milestoneEventPopups[i].Get();
        event->milestoneEventFloatingTextTemplate =
            UIFeedbackLayout::FloatingTextOf(ui, "milestonePoints");

        // The button under the menu button, left of the camp's flag; its countdown sits on its
        // lower edge, so a long one never runs off the screen.
        Button* button =
            Pressable(MakeButton("MilestoneEventButton", start, {100, 100},
                                 {-470, 487 - 110.0f * static_cast<float>(i)}, "button"));
        AddImage(Box("Icon", button->GetGameObject(), {64, 64}, {0, 8}), "icon_mission_flag",
                 false);
        event->timeText.Reset(
            Label("TimeText", button->GetGameObject(), {136, 34}, {0, -44}, "", 22, true));
        event->eventButton.Reset(button->GetGameObject());
        // The button belongs to the start view and the event to the screen, so neither owns the
        // other. The Ref lets a tap do nothing once the event is gone.
        Ref<MilestoneEvent> self(event);
        button->onClick.Add([self] {
            if (MilestoneEvent* live = self.Get()) live->ShowEventPopup();
        });

        // The bar on the grass below the lane: badge, progress, the next step's reward.
        GameObject* container = Box("MilestoneEventProgressBarPanel", start, {720, 100}, {0, 105});
        event->eventProgressBar.Reset(container);
        GameObject* barObject = Stretched("MilestoneEventProgressBar", container);
        auto* bar = barObject->AddComponent<MilestoneEventProgressBar>();
        // The link goes both ways: the event shows, hides and starts the bar, and the bar needs
        // the event whose points it transfers.
        bar->milestoneEvent.Reset(event);
        event->milestoneEventProgressBar.Reset(bar);
        // The dark backdrop covers the screen behind the paid reward, without taking touches.
        GameObject* dark = Box("BlackBackground", barObject, {1080, 1920}, {0, -105});
        Image* darkImage = AddImage(dark, "backdrop", false);
        darkImage->color = {0, 0, 0, 0.7f};
        auto* darkGroup = dark->AddComponent<CanvasGroup>();
        // The group's alpha multiplies the image's: at 0 nothing is seen, and at 1 the screen is
        // darkened by the image's own 0.7.
        darkGroup->alpha = 0;
        darkGroup->blocksRaycasts = false;
        bar->blackBGCanvasGroup.Reset(darkGroup);
        AddImage(Box("Frame", barObject, {560, 80}, {-20, 0}), "top_bar", false);
        Slider* slider = Bar("ThresholdSlider", barObject, {380, 40}, {-40, 0});
        bar->milestoneThresholdSlider.Reset(slider);
        // The slider itself is the target of the flying points, so moving it moves their goal as
        // well.
        bar->pointEarnedTarget.Reset(slider->GetGameObject()->GetComponent<RectTransform>());
        bar->progressText.Reset(
            Label("ProgressText", barObject, {300, 40}, {-40, 0}, "", 28, true));
        AddImage(Box("EventIcon", barObject, {70, 70}, {-275, 0}), "icon_mission_flag", false);
        GameObject* icon = Box("RewardIcon", barObject, {90, 90}, {205, 0});
        bar->rewardIconImage.Reset(AddImage(icon, "icon_coin", false));
        // The battle's points, shown and doubled before they fly into the bar.
        GameObject* badge = Box("PointEarned", barObject, {170, 80}, {-40, 110});
        AddImage(badge, "button_yellow", false);
        auto* label = badge->AddComponent<UIBoosterActive>();
        // Takes the booster from the event, so it must come after x2EventPointsBooster is set
        // above.
        label->booster = event->x2EventPointsBooster;
        label->statValueText.Reset(Label("Points", badge, {160, 70}, {}, "0", 40, true));
        // Hidden until there are points to show; the bar gets its transform and its label below.
        badge->SetActive(false);
        bar->pointEarnedObject.Reset(badge->GetTransform());
        bar->x2EventPointsBoosterActive.Reset(label);
        auto burst = GameObject::CreateTemplate("MilestoneCollectBurst");
        burst->AddComponent<RectTransform>()->sizeDelta = {160, 160};
        burst->AddComponent<Image>()->SetSprite("circle_glow");
        // The burst is decoration, so it must not catch taps meant for what lies under it.
        burst->GetComponent<Image>()->raycastTarget = false;
        // The UI controller takes ownership of the template and the bar keeps only a pointer to
        // it. Without a UI controller the bar has no burst.
        bar->vfxCollect = ui ? ui->AdoptTemplate(std::move(burst)) : nullptr;

        // The x2 points widget of the booster button follows this event's gate.
        if (hud)
            if (UIX2EventPoints* widget = hud->x2EventPointsBoosterUI.Get()) {
                widget->eventUnlockCondition = gate;
                // The widget belongs to the booster button; the event keeps a reference so that
                // its Init and OnTimeUp can refresh it.
                event->x2EventPointsBoosterUI.Reset(widget);
            }
        // Added last, so the controller only ever holds events that are fully linked, in the order
        // of the specs. Nothing is started here: the button, bar and countdown get their state
        // when InitEvents runs.
        controller->events.emplace_back(event);
    }
}
