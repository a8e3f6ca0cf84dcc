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
#include "live/daily_reward/DailyRewardBtn.h"
#include "live/daily_reward/DailyRewardContent.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "progression/items/Item.h"

using namespace UiBuild;

namespace {
// The burst a due tile plays: "start" once as it opens, then "idle" glowing.
std::shared_ptr<const SkeletonData> CollectBurstData() {
    static const auto data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->animations.push_back({"start", 0.767f, false, {}, SkeletonPose::Hop});
        d->animations.push_back({"idle", 1.0f, true, {}, SkeletonPose::Bob});
        return d;
    }();
    return data;
}

constexpr int kColumns = 4;
constexpr Vector2 kTileSize{200, 280};

DailyReward* MakeTile(GameObject* grid, const DailyRewardCalendarSpec& spec, int day) {
    const int row = day / kColumns, column = day % kColumns;
    const int inRow = std::min<int>(kColumns, static_cast<int>(spec.days.size()) - row * kColumns);
    const float x = (column - (inRow - 1) / 2.0f) * (kTileSize.x + 20);
    const float y = -row * (kTileSize.y + 30);
    GameObject* tileObject =
        Box("DailyRewardTile_" + std::to_string(day + 1), grid, kTileSize, {x, y});
    AddImage(tileObject, "popup_header", false);
    auto* tile = tileObject->AddComponent<DailyReward>();
    tile->dayNumber = day + 1;
    tile->dailyRewardId = spec.id;
    tile->rewards = spec.days[day];
    Text* dayLabel = Label("Day", tileObject, {190, 50}, {0, 105}, "DailyReward/Day", 32);
    Utilities::SetLocalizedParameterValue(dayLabel, "x", std::to_string(day + 1));
    GameObject* burst = Box("CollectGraphic", tileObject, {180, 180}, {0, 0});
    AddImage(burst, "vfx_collect_burst", false);
    auto* graphic = burst->AddComponent<SkeletonGraphic>();
    graphic->skeletonData = CollectBurstData();
    graphic->startingAnimation = "idle";
    burst->SetActive(false);
    tile->collectTodaySkeletonGraphic.Reset(graphic);
    GameObject* icons = Box("Rewards", tileObject, {190, 150}, {0, -20});
    tile->iconsTransform.Reset(icons->GetTransform());
    const auto& rewards = spec.days[day];
    for (size_t i = 0; i < rewards.size(); ++i) {
        const float ry = rewards.size() == 1 ? 0.0f : (i == 0 ? 35.0f : -45.0f);
        GameObject* r = Box("Reward_" + std::to_string(i), icons, {190, 80}, {0, ry});
        const Item* item = rewards[i].item;
        AddImage(Box("Icon", r, {64, 64}, {-50, 0}), item ? item->iconSprite : "", false);
        Label("Amount", r, {110, 60}, {40, 0},
              Utilities::ConvertNumber(static_cast<double>(rewards[i].CalculatedAmount())), 34,
              true);
    }
    GameObject* dark = Box("BlackBackground", tileObject, kTileSize);
    AddImage(dark, "backdrop", false);
    dark->SetActive(false);
    tile->blackBackground.Reset(dark);
    GameObject* check = Box("CollectedIcon", dark, {70, 70}, {60, -100});
    AddImage(check, "checkmark", false);
    tile->collectedIcon.Reset(check);
    return tile;
}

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
    for (size_t day = 0; day < spec.days.size(); ++day)
        popup->dailyRewards.emplace_back(MakeTile(grid, spec, static_cast<int>(day)));
    return popups->AdoptTemplate<DailyRewardPopup>(std::move(parts.root));
}
}  // namespace

void DailyRewardLayout::BuildCalendars(PopupController* popups) {
    if (!popups) return;
    popups->dailyRewardPopups.clear();
    for (const DailyRewardCalendarSpec& spec : DailyRewardContent::Calendars()) {
        PopupTemplate<DailyRewardPopup> field;
        field.Set(BuildDaily(popups, spec));
        popups->dailyRewardPopups.push_back(field);
    }
}

void DailyRewardLayout::BuildButtons(GameObject* parent, BattleState* state) {
    if (!parent || !state) return;
    const auto& specs = DailyRewardContent::Calendars();
    for (size_t i = 0; i < specs.size(); ++i) {
        // Right of the start button, side by side.
        Button* b = MakeButton("DailyRewardButton_" + specs[i].id, parent, {120, 120},
                               {330 + 130.0f * static_cast<float>(i), -660},
                               i == 0 ? "icon_calendar" : "icon_streak");
        b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
        auto* button = b->GetGameObject()->AddComponent<DailyRewardBtn>();
        GameObject* dot = Box("Notice", b->GetGameObject(), {40, 40}, {50, 50});
        AddImage(dot, "notification_dot", false);
        button->notice.Reset(dot);
        state->dailyRewardButtons.emplace_back(button);
        Ref<BattleState> screen(state);
        const std::string id = specs[i].id;
        b->onClick.Add([screen, id] {
            if (BattleState* live = screen.Get()) live->ShowDailyRewardPopup(id);
        });
    }
}
