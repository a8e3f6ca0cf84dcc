/*
 * Moves a battle's points into the event score and pays the ladder steps that the score reaches,
 * with the animations around both. StartProcessing runs Process, which transfers the points and
 * then waits for ProcessAutoCollectLoop; the loop in turn waits for AnimateRewardCollection, which
 * pays through DoCollect. The three routines have separate handles, and StopProcessing stops them
 * all. Since a stop can fall on any wait, stored values that belong together are changed with no
 * wait between them. The event is reached through a Ref that is read again after waits.
 */
#include "live/events/MilestoneEventProgressBar.h"

#include <algorithm>
#include <string>

#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "live/events/MilestoneEvent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

namespace {
constexpr const char* kPlacement = "milestone_reward";
constexpr float kCollectBurstSeconds = 0.5f;

// Name the awaiter before awaiting it: the lambda holds the tween's handle.
RoutineAwaiter<WaitCondition> TweenDone(Tween tween) {
    return WaitWhile([tween] { return tween.IsActive(); });
}

// Clamps before narrowing, so a score of 5000000000 against a threshold of 50 gives 50 and not a
// wrapped number. std::clamp needs low <= high; the max keeps that true for a negative threshold,
// which then gives low.
int32_t Clamp32(int64_t value, int64_t low, int64_t high) {
    return static_cast<int32_t>(std::clamp(value, low, std::max(low, high)));
}
}  // namespace

void MilestoneEventProgressBar::StartProcessing() {
    // Two transfers at once could both read the same match points and add them twice, so the old
    // one ends first. This also happens when the bar is inactive and no new one starts.
    StopProcessing();
    if (!IsActiveAndEnabled()) return;
    processRoutine = StartRoutine(Process());
}

void MilestoneEventProgressBar::StopProcessing() {
    StopRoutine(processRoutine);
    // The loop and the payment were started as routines of their own, so each is stopped through
    // its own handle.
    StopRoutine(loopRoutine_);
    StopRoutine(payRoutine_);
    // A transfer stopped half-way (the window's end hid the bar, the game was left) must not
    // leave the screen blocked or dark; its points and steps are still where they were.
    ShowBlocker(false);
    if (CanvasGroup* dark = blackBGCanvasGroup.Get()) {
        // A fade still running would go on writing alpha after it is set to 0.
        Tween::KillOf(dark);
        dark->alpha = 0;
    }
}

void MilestoneEventProgressBar::OnDeactivated() {
    StopProcessing();
    CoreBehaviour::OnDeactivated();
}

void MilestoneEventProgressBar::ShowBlocker(bool shown) {
    // Hides the blocker only if this bar has shown it. The canvas belongs to the UI controller, so
    // stopping an idle bar must not lift a block set from elsewhere.
    if (!shown && !blocking_) return;
    blocking_ = shown;
    if (UIController* ui = UIController::CachedInstance())
        if (GameObject* blocker = ui->blockScreenCanvas.Get()) blocker->SetActive(shown);
}

void MilestoneEventProgressBar::SpawnCollectBurst(Transform* at) {
    if (!vfxCollect || !at) return;
    GameObject* burst = ObjectPool::Spawn(vfxCollect, GetGameObject());
    if (!burst) return;
    burst->GetTransform()->SetPosition(at->Position());
    // A pooled burst may come back at the 1.3 scale its last run ended with, so the start scale is
    // set on each spawn.
    burst->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
    Ref<GameObject> spawned(burst);
    Tween::Scale(burst->GetTransform(), 1.3f, kCollectBurstSeconds)
        .SetUpdate(true)
        .OnComplete([spawned] {
            if (GameObject* b = spawned.Get()) ObjectPool::Despawn(b);
        });
}

Routine MilestoneEventProgressBar::Process() {
    MilestoneEvent* event = milestoneEvent.Get();
    // With no points to transfer, the whole flight is skipped and the routine goes straight to the
    // payment loop.
    if (event && event->MatchEarnedPoints() >= 1) {
        ShowBlocker(true);
        // A working copy for the label and the doubling; the stored match points stay as they are
        // until the score is written.
        int64_t earned = event->MatchEarnedPoints();
        if (UIBoosterActive* label = x2EventPointsBoosterActive.Get())
            if (Text* t = label->statValueText.Get()) t->SetText(std::to_string(earned));
        co_await WaitForSeconds(0.5);
        Transform* badge = pointEarnedObject.Get();
        // The flight moves the badge, so its place is kept here and restored once the badge is
        // hidden, ready for the next battle.
        const Vector3 badgeHome = badge ? badge->LocalPosition() : Vector3{};
        if (badge) {
            badge->GetGameObject()->SetActive(true);
            badge->SetLocalScale({0, 0, 1});
            Tween::Scale(badge, 1.0f, 0.2f).SetUpdate(true);
            SpawnCollectBurst(badge);
        }
        co_await WaitForSeconds(0.5);
        // The booster counts when the points are transferred, not when they were earned.
        event = milestoneEvent.Get();
        if (event && event->x2EventPointsBooster && event->x2EventPointsBooster->IsActive()) {
            // The label gets both numbers before the doubling: 30 earned points show as 30 and 60,
            // and 60 go to the score.
            if (UIBoosterActive* label = x2EventPointsBoosterActive.Get())
                label->Init(std::to_string(earned), std::to_string(earned * 2));
            earned *= 2;
            co_await WaitForSeconds(0.5);
        }
        if (badge) {
            Tween::Scale(badge, 0.65f, 0.65f).SetUpdate(true);
            RectTransform* target = pointEarnedTarget.Get();
            // Without a target the badge moves to where it already is, so the wait and the steps
            // after it stay the same.
            Tween move =
                Tween::Move(badge, target ? target->GetTransform()->Position() : badge->Position(),
                            0.65f)
                    .SetEase(Ease::InBack)
                    .SetUpdate(true);
            auto moved = TweenDone(move);
            co_await moved;
            SpawnCollectBurst(badge);
            badge->GetGameObject()->SetActive(false);
            badge->SetLocalPosition(badgeHome);
        }
        event = milestoneEvent.Get();
        if (event) {
            // There is no wait between these two writes. A stop before them leaves the points to
            // be transferred next time, and a stop after them finds none left, so they are neither
            // lost nor added twice.
            event->SetEventScore(event->EventScore() + earned);
            event->SetMatchEarnedPoints(0);
        }
        UpdateSliderForCurrent(true);
        // Shorter than the bar's 0.5 s animation: the loop's first SetupSlider call cuts off what
        // remains and sets the final value.
        co_await WaitForSeconds(0.35);
        ShowBlocker(false);
    }
    // Runs even when the battle earned nothing, so a step that was reached earlier but not paid is
    // paid now.
    loopRoutine_ = StartRoutine(ProcessAutoCollectLoop());
    auto loop = WaitFor(loopRoutine_);
    co_await loop;
    co_await NextFrame();
    processRoutine.Reset();
}

// Pays one step per pass until the score falls short or no step is left. With thresholds 50, 60
// and 100 and a score of 120, it pays the first (70 left) and the second (10 left), then stops
// with the bar at 10/100. This relies on the event's current index moving on once a step is marked
// collected.
Routine MilestoneEventProgressBar::ProcessAutoCollectLoop() {
    while (true) {
        MilestoneEvent* event = milestoneEvent.Get();
        if (!event) co_return;
        const int index = event->GetCurrentMilestoneIndex();
        if (index < 0) co_return;
        const MilestoneRewardData& step = event->milestoneDataList[index];
        const int64_t threshold = step.threshold;
        const int64_t score = event->EventScore();
        SetupSlider(threshold, Clamp32(score, 0, threshold), false);
        // A score equal to the threshold is enough to pay the step.
        if (score < threshold) co_return;
        if (Slider* slider = milestoneThresholdSlider.Get()) {
            const int from = static_cast<int>(slider->Value());
            const int to = static_cast<int>(slider->maxValue);
            Ref<MilestoneEventProgressBar> self(this);
            Tween::Int(from, to, 0.3f, [self, to](int n) {
                if (MilestoneEventProgressBar* live = self.Get()) live->UpdateProgressText(n, to);
            }).SetUpdate(true);
            Tween fill = Tween::SliderValue(slider, slider->maxValue, 0.3f)
                             .SetEase(Ease::Linear)
                             .SetUpdate(true);
            auto filled = TweenDone(fill);
            co_await filled;
        }
        // The threshold leaves the score with the payment itself (DoCollect), so a transfer
        // stopped before the payment loses nothing and pays the step next time.
        payRoutine_ = StartRoutine(AnimateRewardCollection(index));
        auto paid = WaitFor(payRoutine_);
        co_await paid;
        Ref<MilestoneEvent> eventRef(event);
        // DoCollect can decline, for example when the event has closed, and the mark then never
        // appears. The time limit keeps the routine from hanging here, and the next pass looks at
        // the event afresh.
        auto collected = WaitUntilOrTimeout(
            [eventRef, index] {
                MilestoneEvent* e = eventRef.Get();
                return !e || e->milestoneDataList[index].Collected();
            },
            3.0);
        co_await collected;
        // The animated refresh starts from the slider's present value, so emptying it first makes
        // the next step's bar grow from zero.
        if (Slider* slider = milestoneThresholdSlider.Get()) slider->SetValue(slider->minValue);
        UpdateSliderForCurrent(true);
        // Leaves time for the 0.5 s animation, which the next pass would otherwise cut off with
        // its unanimated SetupSlider.
        co_await WaitForSeconds(1);
    }
}

// Raises the icon over the dark backdrop, pays, then brings the icon back with the next step's
// picture. Without an icon the step is paid at once, so the payment never depends on the visuals.
Routine MilestoneEventProgressBar::AnimateRewardCollection(int index) {
    MilestoneEvent* event = milestoneEvent.Get();
    if (!event || index < 0 || static_cast<size_t>(index) >= event->milestoneDataList.size())
        co_return;
    Image* icon = rewardIconImage.Get();
    if (!icon) {
        DoCollect(event->milestoneDataList[index], nullptr);
        co_return;
    }
    ShowBlocker(true);
    if (CanvasGroup* dark = blackBGCanvasGroup.Get()) Tween::Fade(dark, 1, 0.25f).SetUpdate(true);
    Transform* iconTransform = icon->GetTransform();
    Tween::Scale(iconTransform, 1.5f, 0.5f).SetUpdate(true);
    Tween rise =
        Tween::LocalMove(iconTransform, {0, -500, 0}, 0.5f).SetEase(Ease::OutBack).SetUpdate(true);
    auto risen = TweenDone(rise);
    co_await risen;
    co_await WaitForSeconds(0.5);
    if (CanvasGroup* dark = blackBGCanvasGroup.Get()) Tween::Fade(dark, 0, 0.25f).SetUpdate(true);
    event = milestoneEvent.Get();
    // Paid while the icon is still raised and before it shrinks, so the rewards start from where
    // the player sees it. A stop during the rise leaves the step uncollected and the score whole.
    if (event) DoCollect(event->milestoneDataList[index], iconTransform);
    Tween shrink = Tween::Scale(iconTransform, 0.0f, 0.3f).SetUpdate(true);
    auto shrunk = TweenDone(shrink);
    co_await shrunk;
    co_await WaitForSeconds(0.3);
    // Done while the icon's scale is zero, so neither the jump nor the new picture is seen. The
    // step is collected by now, so UpdateRewardIcon takes the sprite of the next one; after the
    // last step it changes nothing.
    iconTransform->SetLocalPosition({205, 0, 0});
    UpdateRewardIcon();
    Tween grow = Tween::Scale(iconTransform, 0.9f, 0.3f).SetUpdate(true);
    auto grown = TweenDone(grow);
    co_await grown;
    SpawnCollectBurst(iconTransform);
    ShowBlocker(false);
}

void MilestoneEventProgressBar::DoCollect(const MilestoneRewardData& step, Transform* icon) {
    MilestoneEvent* event = milestoneEvent.Get();
    // The mark, the score and the grants go together, so no stop in between can pay a step
    // twice or take its threshold without paying it; a closed event pays nothing.
    if (!event || !event->Unlocked() || step.Collected()) return;
    // Collected() reads this mark back, so a second call for the same step returns at the check
    // above.
    step.SetCollected(true);
    // Only the threshold is taken, and the surplus counts towards the next step: 120 points less a
    // threshold of 50 leave 70.
    event->SetEventScore(event->EventScore() - step.threshold);
    for (const ItemStack& reward : step.rewards) {
        if (!reward.item) continue;
        // An instant item is activated once and the stack's amount is not passed to it; other
        // items are added in the calculated amount.
        if (auto* instant = dynamic_cast<IInstantActivationItem*>(reward.item))
            instant->ActivateInstantly(icon, nullptr, {}, kPlacement);
        else
            reward.item->Add(reward.CalculatedAmount(), icon, nullptr, {}, kPlacement);
    }
}

void MilestoneEventProgressBar::SetupSlider(int64_t max, int64_t value, bool animate) {
    Slider* slider = milestoneThresholdSlider.Get();
    if (!slider) return;
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(static_cast<int32_t>(max));
    const int32_t max32 = static_cast<int32_t>(max), value32 = static_cast<int32_t>(value);
    if (!animate) {
        // Both animations are ended first, or they would overwrite the value and the text on the
        // next frames.
        Tween::KillOf(slider);
        textTween_.Kill();
        slider->SetValue(static_cast<float>(value32));
        UpdateProgressText(value32, max32);
        return;
    }
    const int from = static_cast<int>(slider->Value());
    Tween::SliderValue(slider, static_cast<float>(value32), 0.5f).SetUpdate(true);
    Ref<MilestoneEventProgressBar> self(this);
    // One number animation at a time, or two would write different values into the same text.
    textTween_.Kill();
    textTween_ = Tween::Int(from, value32, 0.5f, [self, max32](int n) {
                     if (MilestoneEventProgressBar* live = self.Get())
                         live->UpdateProgressText(n, max32);
                 }).SetUpdate(true);
}

void MilestoneEventProgressBar::UpdateSliderForCurrent(bool animate) {
    MilestoneEvent* event = milestoneEvent.Get();
    if (!milestoneThresholdSlider || !event) return;
    const int index = event->GetCurrentMilestoneIndex();
    if (index >= 0) {
        const int64_t threshold = event->milestoneDataList[index].threshold;
        SetupSlider(threshold, Clamp32(event->EventScore(), 0, threshold), animate);
        UpdateRewardIcon();
    } else if (!event->milestoneDataList.empty()) {
        const int64_t last = event->milestoneDataList.back().threshold;
        // No step is left to aim at, so the last threshold is used for both numbers: a last step
        // of 100 shows "100/100".
        SetupSlider(last, last, false);
    }
}

void MilestoneEventProgressBar::UpdateRewardIcon() {
    MilestoneEvent* event = milestoneEvent.Get();
    Image* icon = rewardIconImage.Get();
    if (!event || !icon) return;
    const int index = event->GetCurrentMilestoneIndex();
    if (index < 0) return;
    const std::string& sprite = event->milestoneDataList[index].milestoneSprite;
    // A step without a sprite name keeps the picture already shown.
    if (!sprite.empty()) icon->SetSprite(sprite);
}

void MilestoneEventProgressBar::UpdateProgressText(int64_t current, int64_t max) {
    if (Text* t = progressText.Get())
        t->SetText(std::to_string(static_cast<int32_t>(current)) + "/" +
                   std::to_string(static_cast<int32_t>(max)));
}
