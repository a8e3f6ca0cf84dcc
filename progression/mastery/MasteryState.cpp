/*
 * Runs the mastery screen: selecting a node, paying for an upgrade, the countdown, and its endings
 * by time, by currency or by ad skip. The start date stored on the node is the truth;
 * upgradeDuration is only the seconds left on the current countdown, with 0 meaning that none
 * runs. OnShow rebuilds the countdown from that date and OnHide drops it, so an upgrade goes on
 * while the screen is closed. Each ending raises the level before it checks the modifiers.
 */
#include "progression/mastery/MasteryState.h"

#include <cmath>

#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/modifiers/ModifierController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "online/ads/AdsController.h"
#include "progression/items/Item.h"
#include "progression/mastery/MasteryNode.h"

namespace {
// With 60 s in total, 12.4 s elapsed leaves 48 and 12.5 s leaves 47. The result is zero or
// negative once the upgrade is over.
int64_t WholeSecondsLeft(const MasteryNode* node) {
    const double elapsed = (MasteryNode::Now() - node->UpgradeTime()).TotalSeconds();
    // Whole seconds, halves away from zero.
    return node->UpgradeDuration() - static_cast<int64_t>(std::llround(elapsed));
}

void CheckModifierChanges() {
    if (ModifierController* modifiers = ModifierController::CachedInstance())
        modifiers->CheckModifierChanges();
}

void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}
}  // namespace

MasteryNodeObject* MasteryState::UpgradingTile() const {
    for (const Ref<MasteryNodeObject>& t : nodeObjects)
        if (MasteryNodeObject* tile = t.Get(); tile && tile->node && tile->node->IsUpgrading())
            return tile;
    return nullptr;
}

bool MasteryState::CanUpgradeLevel(MasteryNode* node) const {
    if (!node || node->Level() >= node->MaxLevel() || !node->PrerequisitesMet()) return false;
    // One upgrade at a time across the whole tree; the node itself counts too, so a running
    // upgrade cannot be paid for again.
    if (UpgradingTile()) return false;
    const ItemStack* cost = node->ResourceRequireToUpgrade();
    return !cost || !cost->item || cost->item->Quantity() >= cost->CalculatedAmount();
}

// The cases exclude each other, tested in this order: maximum reached, prerequisites unmet,
// another node upgrading, this node upgrading (skip and complete), and otherwise the upgrade
// button. For example, level 1 of 3 with prerequisites met and another tile upgrading shows just
// the upgradingObject label.
void MasteryState::SetUpgradeStatus(MasteryNode* node) {
    if (!node) return;
    const bool notMax = node->Level() < node->MaxLevel();
    const bool met = node->PrerequisitesMet();
    const bool self = node->IsUpgrading();
    const bool any = UpgradingTile() != nullptr;
    Show(maxLevelObject, !notMax);
    Show(maxPreviousMasteriesObject, notMax && !met);
    Show(upgradingObject, notMax && met && any && !self);
    if (auto* b = upgradeLevelButton.Get()) b->GetGameObject()->SetActive(notMax && met && !any);
    if (auto* b = skipTimeButton.Get()) b->GetGameObject()->SetActive(notMax && met && self);
    if (auto* b = completeUpgradeButton.Get()) b->GetGameObject()->SetActive(notMax && met && self);
}

void MasteryState::UpdateUI(MasteryNodeObject* tile) {
    if (!tile || !tile->node) return;
    SetUpgradeStatus(tile->node);
    if (MasteryNodeInfor* infor = masteryNodeInfor.Get()) infor->Init(tile->node);
    if (auto* b = upgradeLevelButton.Get()) b->Init(tile->node);
    if (auto* b = skipTimeButton.Get()) b->Init();
    if (auto* b = completeUpgradeButton.Get()) b->Init(tile);
    // All tiles are redrawn, not just this one, because a node that reaches its maximum can meet
    // the prerequisites of others.
    for (const Ref<MasteryNodeObject>& t : nodeObjects)
        if (MasteryNodeObject* each = t.Get()) each->Init();
}

void MasteryState::Select(MasteryNodeObject* tile) {
    currentMasteryNodeObject.Reset(tile);
}

void MasteryState::OnShow() {
    State::OnShow();
    if (nodeObjects.empty()) return;
    Select(nodeObjects.front().Get());
    if (MasteryNodeObject* upgrading = UpgradingTile()) {
        Select(upgrading);
        const int64_t remaining = WholeSecondsLeft(upgrading->node);
        // An upgrade that ran out while the screen was closed is finished here without a
        // countdown; the CheckModifierChanges call at the end comes after the new level is stored.
        if (remaining <= 0)
            upgrading->node->OnUpgradeLevel();
        else
            StartCounterTime(upgrading, remaining);
    } else {
        // If every node is at its maximum, the first tile chosen above stays selected.
        for (const Ref<MasteryNodeObject>& t : nodeObjects)
            if (MasteryNodeObject* tile = t.Get();
                tile && tile->node && tile->node->Level() < tile->node->MaxLevel()) {
                Select(tile);
                break;
            }
    }
    MasteryNodeObject* selected = currentMasteryNodeObject.Get();
    for (const Ref<MasteryNodeObject>& t : nodeObjects)
        if (MasteryNodeObject* tile = t.Get()) {
            tile->Init();
            if (GameObject* mark = tile->nodeSelected.Get()) mark->SetActive(tile == selected);
        }
    UpdateUI(selected);
    if (selected)
        Utilities::FocusOnItemInScrollRect(nodeObjectsGroupScrollRect.Get(),
                                           selected->GetGameObject()->GetComponent<RectTransform>(),
                                           focusOffset.x, focusOffset.y);
    CheckModifierChanges();
}

void MasteryState::OnHide() {
    State::OnHide();
    StopCounterTime();
}

void MasteryState::StartCounterTime(MasteryNodeObject* tile, int64_t seconds) {
    // Stopping has to come first: it sets upgradeDuration to 0, which would wipe the value
    // assigned below.
    StopCounterTime();
    if (!tile || !tile->node) return;
    upgradeDuration = seconds;
    if (auto* b = completeUpgradeButton.Get()) b->Init(tile);
    if (MasteryNodeInfor* infor = masteryNodeInfor.Get())
        if (Slider* slider = infor->counterTimeSlider.Get()) {
            // With 100 s in total and 40 left, the bar starts at 0.6 and takes 40 s to reach 1.
            // The old tween is killed first, or two would move the same slider.
            const double total = static_cast<double>(tile->node->UpgradeDuration());
            // A level of 0 s reads as done rather than dividing by nothing.
            slider->SetValue(total > 0 ? static_cast<float>((total - seconds) / total) : 1.0f);
            Tween::KillOf(slider);
            Tween::SliderValue(slider, 1, static_cast<float>(seconds))
                .SetUpdate(true)
                .SetEase(Ease::Linear);
        }
    // On an inactive component no routine starts; the stored date is kept, so the next OnShow can
    // resume from it.
    if (!IsActiveAndEnabled()) return;
    counterRoutine_ = StartRoutine(CounterTime(Ref<MasteryNodeObject>(tile)));
}

// Starting from 3 it shows 3, 2 and 1 with a second after each, then completes the upgrade. The
// tile is held as a Ref because it may be gone after a wait; the routine then ends without
// touching the node.
Routine MasteryState::CounterTime(Ref<MasteryNodeObject> tile) {
    DataController* data = DATA();
    while (upgradeDuration > 0) {
        if (MasteryNodeInfor* infor = masteryNodeInfor.Get())
            if (Text* t = infor->counterTimeText.Get(); t && data)
                t->SetText(data->FormatTimeSecond(upgradeDuration));
        co_await WaitForSecondsRealtime(1);
        upgradeDuration -= 1;
        MasteryNodeObject* live = tile.Get();
        if (!live || !live->node) co_return;
        if (auto* b = completeUpgradeButton.Get()) b->Init(live);
        if (upgradeDuration <= 0) {
            // Stopping ends this routine after the step: keep what it needs first.
            upgradeDuration = 0;
            counterRoutine_ = {};
            live->node->OnUpgradeLevel();
            CheckModifierChanges();
            UpdateUI(live);
            live->PlayShinyEffect();
            co_return;
        }
    }
}

void MasteryState::StopCounterTime() {
    upgradeDuration = 0;
    StopRoutine(counterRoutine_);
}

void MasteryState::OnClickNode(MasteryNodeObject* tile) {
    MasteryNodeObject* current = currentMasteryNodeObject.Get();
    if (!tile || tile == current) return;
    if (current)
        if (GameObject* mark = current->nodeSelected.Get()) mark->SetActive(false);
    if (GameObject* mark = tile->nodeSelected.Get()) mark->SetActive(true);
    Select(tile);
    UpdateUI(tile);
}

void MasteryState::StartUpgrade(bool pay) {
    MasteryNodeObject* tile = currentMasteryNodeObject.Get();
    if (!tile || !tile->node) return;
    MasteryNode* node = tile->node;
    if (pay && !CanUpgradeLevel(node)) return;
    if (auto* b = upgradeLevelButton.Get(); b && !b->upgradeSfx.empty())
        if (AudioController* audio = AUDIO()) audio->PlaySfx(b->upgradeSfx);
    const ItemStack* cost = node->ResourceRequireToUpgrade();
    const int64_t price = cost ? cost->CalculatedAmount() : 0;
    // The start date is stored before the countdown starts, so the parts refreshed from here on
    // see the node as upgrading. The refresh comes last, after the cost has been spent.
    node->SetUpgradeTime(MasteryNode::Now());
    StartCounterTime(tile, node->UpgradeDuration());
    if (pay && cost && cost->item) cost->item->Spend(price, nullptr, "");
    UpdateUI(tile);
}

void MasteryState::OnClickUpgradeNode() {
    StartUpgrade(true);
}

void MasteryState::OnClickUpgradeNodeFree() {
    StartUpgrade(false);
}

void MasteryState::CompleteUpgrade(MasteryNodeObject* tile, bool pay) {
    if (!tile || !tile->node || !tile->node->IsUpgrading()) return;
    MasteryNode* node = tile->node;
    if (pay) {
        // The price falls every second: charge what it is now, and only when it is held.
        auto* button = completeUpgradeButton.Get();
        if (button) button->Init(tile);
        const int64_t price = button ? button->resourceAmount : 0;
        Item* currency = node->resourceRequireToComplete;
        // Leaves before the level or the countdown is touched, so a refused payment lets the
        // upgrade run on. A price of 0 needs no currency.
        if (price > 0 && (!currency || currency->Quantity() < price)) return;
        if (currency && price > 0) currency->Spend(price, nullptr, "");
    }
    upgradeDuration = 0;
    node->OnUpgradeLevel();
    StopCounterTime();
    CheckModifierChanges();
    UpdateUI(tile);
    tile->PlayShinyEffect();
}

void MasteryState::OnClickCompleteUpgrade() {
    if (upgradeDuration == 0) return;
    CompleteUpgrade(UpgradingTile(), true);
}

void MasteryState::OnClickCompleteUpgradeFree() {
    if (upgradeDuration == 0) return;
    CompleteUpgrade(UpgradingTile(), false);
}

void MasteryState::OnClickSkipTime() {
    MasteryNodeObject* tile = UpgradingTile();
    if (upgradeDuration == 0 || SkipTimeMasteryNodeButton::AdsAmount() == 0 || !tile) return;
    // The daily amount is checked here but lowered only in OnSkipAdClosed. The callback holds Refs
    // because the screen or the tile may be gone when the ad closes; without an ads controller it
    // runs at once.
    Ref<MasteryState> self(this);
    Ref<MasteryNodeObject> target(tile);
    auto closed = [self, target] {
        if (MasteryState* live = self.Get()) live->OnSkipAdClosed(target);
    };
    if (AdsController* ads = AdsController::Instance())
        ads->ShowRewardedAd({}, closed, "skip_time_mastery");
    else
        closed();
}

void MasteryState::OnSkipAdClosed(Ref<MasteryNodeObject> target) {
    MasteryNodeObject* tile = target.Get();
    // The ad took its time: act on the stored clock, and only while that node still upgrades
    // (its countdown may have ended meanwhile, or the screen been left).
    if (!tile || !tile->node || !tile->node->IsUpgrading()) return;
    MasteryNode* node = tile->node;
    SkipTimeMasteryNodeButton::SetAdsAmount(
        std::max(0, SkipTimeMasteryNodeButton::AdsAmount() - 1));
    // Moving the start back shortens the upgrade: with 3000 s left, a skip of 1800 s would leave
    // 1200. As the stored date itself changes, the skip counts even if the screen has been left.
    node->SetUpgradeTime(node->UpgradeTime().AddSeconds(
        -static_cast<double>(SkipTimeMasteryNodeButton::kSkipSeconds)));
    StopCounterTime();
    const int64_t remaining = WholeSecondsLeft(node);
    // The level is raised even when the screen is inactive; only the countdown and the refresh
    // need it to be active.
    if (remaining <= 0) {
        node->OnUpgradeLevel();
        CheckModifierChanges();
        tile->PlayShinyEffect();
    } else if (IsActiveAndEnabled()) {
        StartCounterTime(tile, remaining);
    }
    if (IsActiveAndEnabled()) UpdateUI(tile);
}
