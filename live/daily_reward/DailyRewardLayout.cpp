/*
 * Builds one popup template and one battle-screen button for each loaded calendar spec. The
 * helpers create the objects and fill in the references that the components work through, while
 * the popups and tiles bring their own behaviour. BuildCalendars and BuildButtons walk the same
 * spec list, so a position in it ties a popup, its button and its spec together. The specs must be
 * loaded before either runs, since an empty list builds nothing.
 */
#include "live/daily_reward/DailyRewardLayout.h"

#include <memory>
#include <string>

#include "battle/screen/BattleState.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/utilities/Utilities.h"
#include "core/widgets/ButtonPress.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "live/daily_reward/CommunicationButton.h"
#include "live/daily_reward/ConsecutiveDailyReward.h"
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"
#include "live/daily_reward/DailyCheckinInforPopup.h"
#include "live/daily_reward/DailyGiftBox.h"
#include "live/daily_reward/DailyRewardBtn.h"
#include "live/daily_reward/DailyRewardContent.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "live/daily_reward/StarProgressNode.h"
#include "live/daily_reward/StreakInformation.h"
#include "progression/items/Item.h"

using namespace UiBuild;

namespace {
// The burst a due tile plays: "start" once as it opens, then "idle" glowing.
std::shared_ptr<const SkeletonData> CollectBurstData() {
    // One data object, made on the first call, is shared by the tiles of all calendars, so a
    // change to it would show on each of them. The "start" clip's 0.767 s equals
    // DailyReward::kIdleDelay.
    static const auto data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->animations.push_back({"start", 0.767f, false, {}, SkeletonPose::Hop});
        d->animations.push_back({"idle", 1.0f, true, {}, SkeletonPose::Bob});
        return d;
    }();
    return data;
}

// The collect burst of a tile: hidden until the tile is due or collected.
SkeletonGraphic* CollectBurst(GameObject* tile, Vector2 size, Vector2 position) {
    // DailyReward switches the burst on and off through the graphic's own object, so the graphic
    // must sit on this child and not on the tile, or the whole tile would hide with it.
    GameObject* burst = Box("CollectGraphic", tile, size, position);
    AddImage(burst, "vfx_collect_burst", false);
    auto* graphic = burst->AddComponent<SkeletonGraphic>();
    graphic->skeletonData = CollectBurstData();
    graphic->startingAnimation = "idle";
    burst->SetActive(false);
    return graphic;
}

constexpr int kColumns = 4;
constexpr Vector2 kTileSize{200, 280};

DailyReward* MakeTile(GameObject* grid, const DailyRewardCalendarSpec& spec, int day) {
    // Each row is centred by the number of tiles it holds, so a short last row stays in the
    // middle. With 7 days the first row has x at -330, -110, 110 and 330; index 5 gives row 1,
    // column 1 and inRow = min(4, 7 - 4) = 3, so x = (1 - 1) * 220 = 0 and y = -310.
    const int row = day / kColumns, column = day % kColumns;
    const int inRow = std::min<int>(kColumns, static_cast<int>(spec.days.size()) - row * kColumns);
    const float x = (column - (inRow - 1) / 2.0f) * (kTileSize.x + 20);
    const float y = -row * (kTileSize.y + 30);
    GameObject* tileObject =
        Box("DailyRewardTile_" + std::to_string(day + 1), grid, kTileSize, {x, y});
    AddImage(tileObject, "popup_header", false);
    auto* tile = tileObject->AddComponent<DailyReward>();
    // The index counts from 0, the day number from 1. The number and the calendar id form the
    // stored key, so renaming a calendar drops its collected marks, and moving a day leaves the
    // mark with the old position.
    tile->dayNumber = day + 1;
    tile->dailyRewardId = spec.id;
    tile->rewards = spec.days[day];
    Text* dayLabel = Label("Day", tileObject, {190, 50}, {0, 105}, "DailyReward/Day", 32);
    Utilities::SetLocalizedParameterValue(dayLabel, "x", std::to_string(day + 1));
    tile->collectTodaySkeletonGraphic.Reset(CollectBurst(tileObject, {180, 180}, {0, 0}));
    GameObject* icons = Box("Rewards", tileObject, {190, 150}, {0, -20});
    // OnCollectRewards passes this transform to each item's Add as the place the reward comes
    // from.
    tile->iconsTransform.Reset(icons->GetTransform());
    const auto& rewards = spec.days[day];
    for (size_t i = 0; i < rewards.size(); ++i) {
        // A single reward is centred; of two, the first sits at 35 and the second at -45, exactly
        // one 80-high row apart.
        const float ry = rewards.size() == 1 ? 0.0f : (i == 0 ? 35.0f : -45.0f);
        GameObject* r = Box("Reward_" + std::to_string(i), icons, {190, 80}, {0, ry});
        // A stack without an item gets an empty sprite name, and its amount is still written.
        const Item* item = rewards[i].item;
        AddImage(Box("Icon", r, {64, 64}, {-50, 0}), item ? item->iconSprite : "", false);
        Text* amount = Label(
            "Amount", r, {110, 60}, {40, 0},
            Utilities::ConvertNumber(static_cast<double>(rewards[i].CalculatedAmount())), 34, true);
        // Read over the collect burst's glow, which stays on a collected tile.
        amount->outlineWidth = amount->fontSize * 0.06f;
    }
    // The cover spans the whole tile and is switched on once the tile is collected. The check mark
    // is its child, so it comes and goes with the cover and needs no switching of its own.
    GameObject* dark = Box("BlackBackground", tileObject, kTileSize);
    AddImage(dark, "backdrop", false);
    dark->SetActive(false);
    tile->blackBackground.Reset(dark);
    GameObject* check = Box("CollectedIcon", dark, {70, 70}, {60, -100});
    AddImage(check, "checkmark", false);
    tile->collectedIcon.Reset(check);
    return tile;
}

// One skeleton per streak level: the character's look for that level (its skin names the
// sprite "streak_character_<skin>").
std::shared_ptr<const SkeletonData> CharacterData(const std::string& skin) {
    auto d = std::make_shared<SkeletonData>();
    d->animations.push_back({"idle", 1.2f, true, {}, SkeletonPose::Bob});
    // BuildConsecutive reads skins.front() from this data, so the list must hold at least one
    // skin.
    d->skins = {skin};
    return d;
}

UIScaleStatus* ScaleStatus(GameObject* object, const std::string& on, const std::string& off) {
    auto* status = object->AddComponent<UIScaleStatus>();
    // The image starts with the off sprite, so a heart, star or line looks empty until its status
    // is switched on.
    status->image.Reset(AddImage(object, off, false));
    status->onSprite = on;
    status->offSprite = off;
    return status;
}

ConsecutiveDailyReward* MakeLevelTile(GameObject* content, ConsecutiveDailyRewardPopup* popup,
                                      const DailyRewardCalendarSpec& spec, int level) {
    GameObject* o = Box("DailyRewardTile_" + std::to_string(level + 1), content, {880, 150});
    // Tiles hang from the top of the content, 165 apart for a height of 150: level 0 at -10, level
    // 1 at -175, level 2 at -340. BuildConsecutive sizes the content from the same 10 and 165, so
    // these numbers must change together.
    Anchor(o, {0.5f, 1}, {0.5f, 1}, {0, -10.0f - 165.0f * level});
    AddImage(o, "popup_header", false);
    auto* tile = o->AddComponent<ConsecutiveDailyReward>();
    tile->dayNumber = level + 1;
    tile->dailyRewardId = spec.id;
    tile->rewards = spec.days[level];
    tile->consecutiveDailyRewardPopup.Reset(popup);
    GameObject* today = Box("IsTodayBG", o, {880, 150});
    AddImage(today, "daily_today_glow", false);
    today->SetActive(false);
    tile->isTodayBG.Reset(today);
    Text* day = Label("Day", o, {220, 60}, {-320, 0}, "DailyReward/Day", 36);
    Utilities::SetLocalizedParameterValue(day, "x", std::to_string(level + 1));
    tile->collectTodaySkeletonGraphic.Reset(CollectBurst(o, {140, 140}, {330, 0}));
    const auto& rewards = spec.days[level];
    for (size_t i = 0; i < rewards.size(); ++i) {
        GameObject* r = Box("Reward_" + std::to_string(i), o, {200, 100},
                            {-60.0f + 210.0f * static_cast<float>(i), 0});
        const Item* item = rewards[i].item;
        AddImage(Box("Icon", r, {70, 70}, {-55, 0}), item ? item->iconSprite : "", false);
        Label("Amount", r, {120, 60}, {40, 0},
              Utilities::ConvertNumber(static_cast<double>(rewards[i].CalculatedAmount())), 36,
              true);
        // Kept in the order of the tile's rewards, so one index finds both a reward and its place
        // on the tile.
        tile->rewardsTransform.emplace_back(r->GetTransform());
    }
    tile->iconsTransform.Reset(o->GetTransform());
    GameObject* dark = Box("BlackBackground", o, {880, 150});
    AddImage(dark, "backdrop", false);
    dark->SetActive(false);
    tile->blackBackground.Reset(dark);
    // The lock takes the same spot as the collect burst, at x 330.
    GameObject* lock = Box("LockIcon", o, {70, 70}, {330, 0});
    AddImage(lock, "lock", false);
    tile->lockIcon.Reset(lock);
    return tile;
}

const DailyRewardPopup* BuildConsecutive(PopupController* popups,
                                         const DailyRewardCalendarSpec& spec) {
    auto parts = PopupLayout::MakeBigPopup<ConsecutiveDailyRewardPopup>(
        "DailyRewardPopup_" + spec.id, spec.titleLocalizedString, {1000, 1600});
    auto* popup = static_cast<ConsecutiveDailyRewardPopup*>(parts.popup);
    GameObject* panel = parts.panel;
    popup->id = spec.id;
    popup->unlockCondition = UnlockConditionContent::Find(spec.unlockCondition);
    // A wrong condition name is logged but the popup is still built, which keeps the calendar's
    // position in the list; its condition is then null.
    if (!popup->unlockCondition)
        Log::Error("{}: calendar '{}' names no unlock condition '{}'", DailyRewardContent::kFile,
                   spec.id, spec.unlockCondition);
    const int levels = static_cast<int>(spec.days.size());

    Text* streakLabel = Label("StreakText", panel, {600, 60}, {0, 640}, "UI_Consecutive_Login", 40);
    // Until the trusted day is known (it may wait on the time service), no raw placeholder.
    Utilities::SetLocalizedParameterValue(streakLabel, "x", "...");
    popup->streakText.Reset(streakLabel);
    // The character, its look per level, and its speech bubble.
    GameObject* character = Box("Character", panel, {240, 300}, {-330, 380});
    AddImage(character, "streak_character_0", false);
    auto* skeleton = character->AddComponent<SkeletonGraphic>();
    skeleton->skinSpritePrefix = "streak_character_";
    skeleton->startingAnimation = "idle";
    // There is one look per level, and a level past the end of the configured skins uses its own
    // number as the name. With 5 skins, level 5 gets skin "5" and so the sprite
    // "streak_character_5".
    for (int level = 0; level < levels; ++level) {
        const std::string skin =
            level < static_cast<int>(spec.skins.size()) ? spec.skins[level] : std::to_string(level);
        popup->listCharactorSkin.push_back(CharacterData(skin));
    }
    // The first level's look is the starting one. A calendar with no days has no looks, and
    // front() must not be called on the empty list.
    if (!popup->listCharactorSkin.empty()) {
        skeleton->skeletonData = popup->listCharactorSkin.front();
        skeleton->initialSkinName = skeleton->skeletonData->skins.front();
    }
    popup->charactorSkeletonAnimation.Reset(skeleton);
    Button* talk = MakeButton("CommunicationButton", character, {240, 300}, {}, "");
    // Alpha 0 lets the character show through while the button still covers its whole 240 by 300
    // area.
    talk->GetGameObject()->GetComponent<Image>()->color = {1, 1, 1, 0};
    auto* bubble = talk->GetGameObject()->AddComponent<CommunicationButton>();
    bubble->listDialogLocalizedString = spec.dialogLines;
    for (const auto& options : spec.farewells)
        bubble->listYappingFarewellLocalizedString.push_back(
            ConsecutiveDailyRewardFarewell{options});
    GameObject* dialog = Box("Dialog", panel, {520, 170}, {40, 520});
    AddImage(dialog, "mini_popup_panel", false);
    bubble->dialogContentText.Reset(Label("DialogText", dialog, {490, 150}, {}, "", 30, true));
    dialog->SetActive(false);
    bubble->dialogObject.Reset(dialog);
    popup->communicationButton.Reset(bubble);
    // The handler keeps a Ref and looks it up on each tap, so a tap after the object is gone does
    // nothing. The other tap handlers here follow the same pattern.
    Ref<CommunicationButton> bubbleRef(bubble);
    talk->onClick.Add([bubbleRef] {
        if (CommunicationButton* live = bubbleRef.Get()) live->ShowMessageDialog();
    });

    // The daily gift box.
    Button* boxButton =
        MakeButton("DailyGiftBoxButton", panel, {200, 200}, {340, 360}, "daily_gift_box");
    boxButton->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(boxButton);
    auto* box = boxButton->GetGameObject()->AddComponent<DailyGiftBox>();
    box->consecutiveDailyRewardPopup.Reset(popup);
    box->gem = spec.giftBoxGem;
    box->button.Reset(boxButton);
    auto* boxStatus = boxButton->GetGameObject()->AddComponent<UIStatus>();
    // The status works on the button's own image, so the button itself changes from the closed box
    // to the open one when DailyGiftBox sets the status to false.
    boxStatus->image.Reset(boxButton->GetGameObject()->GetComponent<Image>());
    boxStatus->onSprite = "daily_gift_box";
    boxStatus->offSprite = "daily_gift_box_open";
    box->giftBoxStatus.Reset(boxStatus);
    GameObject* light = Box("Light", boxButton->GetGameObject(), {240, 240});
    AddImage(light, "vfx_glow", false);
    box->lightFX.Reset(light);
    GameObject* dot = Box("Notice", boxButton->GetGameObject(), {40, 40}, {80, 80});
    AddImage(dot, "notification_dot", false);
    box->notificationIcon.Reset(dot);
    GameObject* coins = Box("Coins", boxButton->GetGameObject(), {200, 50}, {0, -120});
    AddImage(Box("Icon", coins, {44, 44}, {-60, 0}), "icon_coin", false);
    box->coinRewardText.Reset(Label("Amount", coins, {130, 50}, {25, 0}, "0", 32, true));
    GameObject* done = Box("Collected", boxButton->GetGameObject(), {80, 80}, {0, 0});
    AddImage(done, "checkmark", false);
    // DailyGiftBox::Init shows this list when no claim is left, the opposite of the light and the
    // dot, so the check mark belongs here.
    box->collectedObject.emplace_back(done);
    Ref<DailyGiftBox> boxRef(box);
    boxButton->onClick.Add([boxRef] {
        if (DailyGiftBox* live = boxRef.Get()) live->OnRecieve();
    });

    // The information button and its bubble.
    Button* info =
        MakeButton("DailyCheckinInforButton", panel, {80, 80}, {440, 640}, "button", "", 40);
    Label("Label", info->GetGameObject(), {80, 80}, {}, "?", 50, true);
    GameObject* infoBubble = Box("DailyCheckinInforPopup", panel, {700, 260}, {0, 420});
    AddImage(infoBubble, "mini_popup_panel", false);
    Label("Text", infoBubble, {660, 220}, {}, "DailyReward/StreakInfo", 30);
    auto* infoPopup = infoBubble->AddComponent<DailyCheckinInforPopup>();
    // The bubble disables this button while it is open and enables it again once closed, so it has
    // to be the button that opens the bubble.
    infoPopup->button.Reset(info);
    infoPopup->canvasGroup.Reset(infoBubble->AddComponent<CanvasGroup>());
    infoBubble->SetActive(false);
    popup->dailyCheckinInforPopup.Reset(infoPopup);
    Ref<ConsecutiveDailyRewardPopup> popupRef(popup);
    info->onClick.Add([popupRef] {
        if (ConsecutiveDailyRewardPopup* live = popupRef.Get())
            live->OnOpenDailyCheckinInforPopup();
    });

    // Hearts and stars, one per level.
    GameObject* hearts = Box("Hearts", panel, {960, 90}, {0, 170});
    GameObject* stars = Box("Stars", panel, {960, 90}, {0, 70});
    // The nodes spread evenly from x -440 to 440; 7 levels give 880 / 6, about 146.7. The test for
    // more than one level avoids a division by zero.
    const float spacing = levels > 1 ? 880.0f / static_cast<float>(levels - 1) : 0;
    for (int i = 0; i < levels; ++i) {
        const float x = -440 + spacing * static_cast<float>(i);
        // Hearts and stars are appended in level order, so an index into either vector is the
        // level.
        popup->dailyHearts.emplace_back(
            ScaleStatus(Box("Heart_" + std::to_string(i), hearts, {80, 80}, {x, 0}), "heart_full",
                        "heart_empty"));
        GameObject* nodeObject = Box("Star_" + std::to_string(i), stars, {80, 80}, {x, 0});
        auto* node = nodeObject->AddComponent<StarProgressNode>();
        GameObject* starLight = Box("StarLight", nodeObject, {110, 110});
        AddImage(starLight, "vfx_glow", false);
        node->starLight.Reset(starLight);
        GameObject* starObject = Box("Star", nodeObject, {80, 80});
        node->star.Reset(ScaleStatus(starObject, "star_full", "star_empty"));
        node->starTransform.Reset(starObject->GetTransform());
        // The line fills the gap to the next star: its width is the spacing less one 80-wide star,
        // about 66.7 for 7 levels, centred halfway between the two. The last star has no
        // neighbour, so its line and lineLight stay unset, and code that walks the nodes must
        // allow for that.
        if (i + 1 < levels) {
            GameObject* lineObject =
                Box("Line", nodeObject, {spacing - 80, 14}, {spacing / 2.0f, 0});
            node->line.Reset(ScaleStatus(lineObject, "slider_fill", "slider_track"));
            GameObject* lineLight = Box("LineLight", lineObject, {spacing - 80, 20});
            AddImage(lineLight, "vfx_glow", false);
            node->lineLight.Reset(lineLight);
        }
        popup->starProgressNodes.emplace_back(node);
    }

    // The level tiles in a scroll view, with the big last reward's header above them.
    GameObject* header = Box("Day7RewardAbove", panel, {900, 60}, {0, -20});
    Label("Text", header, {900, 60}, {}, "DailyReward/Day7Above", 34);
    popup->day7RewardAbove.Reset(header);
    GameObject* view = Box("TilesView", panel, {920, 620}, {0, -350});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Box("Content", view, {900, 10.0f + 165.0f * levels});
    auto* contentRect = content->GetComponent<RectTransform>();
    // The content is pinned to the top of the view and stretched to its width, so position 0 shows
    // level 0 and further tiles run downward. A sizeDelta.x of 0 means exactly the view's width,
    // replacing the 900 given to Box. With 7 levels the height is 10 + 165 * 7 = 1165 in a view
    // 620 high, which leaves 545 to scroll.
    contentRect->anchorMin = {0, 1};
    contentRect->anchorMax = {1, 1};
    contentRect->pivot = {0.5f, 1};
    contentRect->sizeDelta = {0, 10.0f + 165.0f * levels};
    contentRect->SetAnchoredPosition({0, 0});
    scroll->content.Reset(contentRect);
    popup->dailyRewardsScrollRect.Reset(scroll);
    // The index is the level here too. ConsecutiveDailyRewardPopup::LastLevel is this vector's
    // size less one, so each level needs exactly one tile.
    for (int level = 0; level < levels; ++level)
        popup->dailyRewards.emplace_back(MakeLevelTile(content, popup, spec, level));

    // The recovery and the streak banner above everything else.
    Button* recover = MakeButton("IncreaseOneLevelButton", panel, {520, 100}, {0, -720},
                                 "button_yellow", "DailyReward/Recover", 38);
    recover->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(recover);
    // The template starts with the button hidden, as recovery applies only after missed days.
    recover->GetGameObject()->SetActive(false);
    popup->increaseOneLevelButton.Reset(recover->GetGameObject());
    recover->onClick.Add([popupRef] {
        if (ConsecutiveDailyRewardPopup* live = popupRef.Get()) live->RecoverAffection();
    });
    GameObject* banner = Box("StreakInformation", panel, {900, 220}, {0, 250});
    AddImage(banner, "popup_header", false);
    auto* streak = banner->AddComponent<StreakInformation>();
    streak->streakContentText.Reset(Label("Text", banner, {860, 200}, {}, "", 46, true));
    streak->day1LocalizedString = "DailyReward/Streak/Day1";
    streak->streakUpLocalizedString = "DailyReward/Streak/Up";
    streak->streakDownLocalizedString = "DailyReward/Streak/Down";
    streak->maxStreakLocalizedString = "DailyReward/Streak/Max";
    // The banner's area overlaps the hearts and part of the gift box. It therefore starts
    // transparent and lets taps through, as well as being inactive, so that activating it alone
    // neither covers them nor takes their taps.
    auto* bannerGroup = banner->AddComponent<CanvasGroup>();
    bannerGroup->alpha = 0;
    bannerGroup->blocksRaycasts = false;
    streak->canvasGroup.Reset(bannerGroup);
    banner->SetActive(false);
    popup->streakInformation.Reset(streak);
    // Handing over the root comes last, since `parts` gives up ownership here. The returned
    // template pointer is what BuildCalendars stores.
    return popups->AdoptTemplate<DailyRewardPopup>(std::move(parts.root));
}

// The plain calendar needs just an id, an unlock condition and its grid; the tiles carry out the
// collecting themselves. With no days the grid stays empty.
const DailyRewardPopup* BuildDaily(PopupController* popups, const DailyRewardCalendarSpec& spec) {
    auto parts = PopupLayout::MakeBigPopup<DailyRewardPopup>(
        "DailyRewardPopup_" + spec.id, spec.titleLocalizedString, {1000, 1250});
    auto* popup = static_cast<DailyRewardPopup*>(parts.popup);
    popup->id = spec.id;
    popup->unlockCondition = UnlockConditionContent::Find(spec.unlockCondition);
    if (!popup->unlockCondition)
        Log::Error("{}: calendar '{}' names no unlock condition '{}'", DailyRewardContent::kFile,
                   spec.id, spec.unlockCondition);
    GameObject* grid = Box("Tiles", parts.panel, {960, 700}, {0, 280});
    // Tiles are appended in day order, so position 0 holds day number 1.
    for (size_t day = 0; day < spec.days.size(); ++day)
        popup->dailyRewards.emplace_back(MakeTile(grid, spec, static_cast<int>(day)));
    return popups->AdoptTemplate<DailyRewardPopup>(std::move(parts.root));
}
}  // namespace

void DailyRewardLayout::BuildCalendars(PopupController* popups) {
    if (!popups) return;
    // Clearing first lets a second call replace the list instead of appending duplicates. Unlock
    // conditions must already be loaded, because the builders look them up by name.
    popups->dailyRewardPopups.clear();
    for (const DailyRewardCalendarSpec& spec : DailyRewardContent::Calendars()) {
        PopupTemplate<DailyRewardPopup> field;
        // DailyRewardContent::Load accepts two kinds, so a spec that is not "Consecutive" is
        // "Daily" here.
        field.Set(spec.kind == "Consecutive" ? BuildConsecutive(popups, spec)
                                             : BuildDaily(popups, spec));
        // One entry per spec, in spec order: DailyRewardBtn finds its calendar by this index, so
        // skipping a spec would shift the ones after it.
        popups->dailyRewardPopups.push_back(field);
    }
}

void DailyRewardLayout::BuildButtons(GameObject* parent, BattleState* state) {
    if (!parent || !state) return;
    const auto& specs = DailyRewardContent::Calendars();
    // Buttons start at x 330 and step by 130, so two calendars stand at 330 and 460. The icon goes
    // by position but the component by kind, so the first button shows the calendar icon whatever
    // its kind.
    for (size_t i = 0; i < specs.size(); ++i) {
        // Right of the start button, side by side.
        Button* b = MakeButton("DailyRewardButton_" + specs[i].id, parent, {120, 120},
                               {330 + 130.0f * static_cast<float>(i), -660},
                               i == 0 ? "icon_calendar" : "icon_streak");
        b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
        DailyRewardBtn* button = specs[i].kind == "Consecutive"
                                     ? b->GetGameObject()->AddComponent<ConsecutiveDailyRewardBtn>()
                                     : b->GetGameObject()->AddComponent<DailyRewardBtn>();
        GameObject* dot = Box("Notice", b->GetGameObject(), {40, 40}, {50, 50});
        AddImage(dot, "notification_dot", false);
        button->notice.Reset(dot);
        // Appended in spec order, so a button and its calendar share the same index.
        state->dailyRewardButtons.emplace_back(button);
        Ref<BattleState> screen(state);
        // The handler owns a copy of the id, because the spec list can be cleared or reloaded
        // while the button exists.
        const std::string id = specs[i].id;
        b->onClick.Add([screen, id] {
            if (BattleState* live = screen.Get()) live->ShowDailyRewardPopup(id);
        });
    }
}
