/*
 * Shows a battle's chests along a slider, pays out a tapped chest that is ready and opens an
 * information popup for one that is not. Init builds one object per chest and routes its button
 * through OnChestClicked, which moves the slider and then lets the chest object act. The saved
 * flags on BattleChest decide what is shown and paid. Delayed and click callbacks hold Refs, since
 * a rebuild may destroy the objects before they run.
 */
#include "battle/chests/BattleChestsProgressBar.h"

#include <algorithm>

#include "battle/chests/BattleChest.h"
#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/items/Item.h"

namespace {
// Moves a popup's box by the least amount that brings it whole onto the canvas (with a
// margin), so a tip opened near an edge never leaves the screen or covers the counters there.
void KeepInsideCanvas(GameObject* box) {
    auto* rect = box->GetComponent<RectTransform>();
    if (!rect) return;
    constexpr float kMargin = 16;
    constexpr float kTopBar = 130;
    // Its whole size and place, not the ones it has while its opening animation grows it.
    Transform* t = box->GetTransform();
    const Vector3 origin = t->Parent() ? t->Parent()->Position() : Vector3{};
    const Vector3 at = origin + t->LocalPosition();
    // Half the size is taken on both sides, so the position is treated as the middle of the box.
    const Vector2 half = rect->SizeDelta() * 0.5f;
    const float minX = at.x - half.x, maxX = at.x + half.x;
    const float minY = at.y - half.y, maxY = at.y + half.y;
    const float right = RectTransform::kCanvasWidth - kMargin;
    const float top = RectTransform::kCanvasHeight - kTopBar;
    Vector3 shift{};
    // A box 400 wide centred at x = 100 has its left edge at -100, so it moves by 116 and the edge
    // lands on the margin of 16. The left and bottom edges are tested first and win if the box is
    // too large to fit.
    if (minX < kMargin)
        shift.x = kMargin - minX;
    else if (maxX > right)
        shift.x = right - maxX;
    if (minY < kMargin)
        shift.y = kMargin - minY;
    else if (maxY > top)
        shift.y = top - maxY;
    t->SetLocalPosition(t->LocalPosition() + shift);
}
}  // namespace

void BattleChestInforObject::Init(BattleChest* chest) {
    battleChest = chest;
    if (!chest) return;
    const bool canCollect = chest->CanCollect();
    const bool collected = chest->Collected();
    // The dot marks a reward that is waiting: earned but not yet taken.
    if (GameObject* dot = notificationIconObject.Get()) dot->SetActive(canCollect && !collected);
    if (Text* t = descriptionText.Get()) {
        t->SetTerm(chest->descriptionLocalizedTextInfor.localizedString);
        t->useParameters = true;
        Utilities::SetLocalizedText(t, chest->descriptionLocalizedTextInfor);
    }
    if (Button* b = chestButton.Get()) b->interactable = !collected;
    // The earned flag is tested first, so "end" and "idle" are reached only by a chest that can be
    // collected.
    if (Animator* a = chestSkeletonGraphic.Get())
        a->Play(!canCollect ? "close" : (collected ? "end" : "idle"));
}

void BattleChestInforObject::OnClickChest() {
    BattleChest* chest = battleChest;
    if (!chest) return;
    if (chest->CanCollect() && !chest->Collected()) {
        // Marked first, so that a second tap before the rewards land cannot collect again.
        chest->SetCollected(true);
        if (Animator* a = chestSkeletonGraphic.Get()) {
            a->Play("open");
            // The chest object can be destroyed while the opening plays, so the callback keeps a
            // Ref and does nothing once the animator is gone.
            Ref<Animator> animator(a);
            Tween::DelayedCall(
                kOpenSeconds,
                [animator] {
                    if (Animator* live = animator.Get()) live->Play("end");
                },
                false);
        }
        // Rewards start from the chest's button, or from this object when there is no button.
        Transform* from = chestButton ? chestButton->GetTransform() : GetTransform();
        for (const ItemStack& reward : chest->rewards) {
            if (!reward.item) continue;
            // Items that act at once are activated here; the others are added with their
            // calculated amount.
            if (auto* instant = dynamic_cast<IInstantActivationItem*>(reward.item))
                instant->ActivateInstantly(from, nullptr, {}, "collect_battle_chest");
            else
                reward.item->Add(reward.CalculatedAmount(), from, nullptr, {},
                                 "collect_battle_chest");
        }
        if (GameObject* dot = notificationIconObject.Get()) dot->SetActive(false);
        return;
    }
    PopupController* popups = POPUP();
    if (!popups) return;
    auto* popup = popups->ShowPopup(popups->battleChestInforPopup);
    if (!popup) return;
    // Reached by a chest that is not earned yet or is already collected.
    popup->Init(*chest, chestButton ? chestButton->GetTransform() : GetTransform());
    if (Button* b = chestButton.Get()) {
        // The button stays off while the popup is open, so further taps cannot open it again.
        // Closing runs the popup's earlier handler first and then turns the button back on.
        b->interactable = false;
        Ref<Button> button(b);
        std::function<void()> previous = popup->onClose;
        popup->onClose = [button, previous] {
            if (previous) previous();
            if (Button* live = button.Get()) live->interactable = true;
        };
    }
}

void BattleChestsProgressBar::Init(const std::vector<BattleChest*>& battleChests) {
    // Init may be called again for another battle, so the objects of the previous list are
    // destroyed before new ones are made.
    for (const Ref<BattleChestInforObject>& o : battleChestInforObjects)
        if (BattleChestInforObject* object = o.Get()) Destroy(object->GetGameObject());
    battleChestInforObjects.clear();
    int lastCollected = -1;
    GameObject* group = chestsGroup ? chestsGroup->GetGameObject() : GetGameObject();
    for (size_t i = 0; i < battleChests.size(); ++i) {
        if (!chestInforObjectTemplate) break;
        BattleChestInforObject* object = Instantiate(chestInforObjectTemplate, group);
        if (!object) continue;
        object->Init(battleChests[i]);
        if (Button* b = object->chestButton.Get()) {
            // The click goes to the bar rather than straight to the chest object, because the
            // slider has to move as well. The index i is the position OnChestClicked looks up.
            Ref<BattleChestsProgressBar> self(this);
            b->onClick.Add([self, i] {
                if (BattleChestsProgressBar* live = self.Get()) live->OnChestClicked(i);
            });
        }
        battleChestInforObjects.emplace_back(object);
        // The last collected chest in list order wins: with chests 0 and 2 collected, the slider
        // starts at 2 even though 1 is still open.
        if (battleChests[i] && battleChests[i]->Collected()) lastCollected = static_cast<int>(i);
        // The chests pop in one after another.
        object->GetGameObject()->SetActive(false);
        // The object is initialised before it is hidden, so it appears with its final look. Chest
        // 0 waits no time and chest 3 waits three steps.
        Ref<GameObject> shown(object->GetGameObject());
        Tween::DelayedCall(static_cast<float>(i) * kRevealStepSeconds, [shown] {
            if (GameObject* live = shown.Get()) live->SetActive(true);
        });
    }
    if (Slider* slider = progressSlider.Get()) {
        slider->minValue = 0;
        // Slider values are chest indexes, so five chests span 0 to 4.
        slider->maxValue = static_cast<float>(battleChests.size()) - 1;
        slider->SetValueWithoutNotify(static_cast<float>(lastCollected));
    }
}

void BattleChestsProgressBar::OnChestClicked(size_t index) {
    if (index >= battleChestInforObjects.size()) return;
    BattleChestInforObject* object = battleChestInforObjects[index].Get();
    if (!object) return;
    BattleChest* chest = object->battleChest;
    Slider* slider = progressSlider.Get();
    // Tested before OnClickChest, which marks the chest collected and would make this condition
    // false. The slider only moves forward: taking chest 1 while it stands at 3 leaves it there.
    if (chest && slider && chest->CanCollect() && !chest->Collected() &&
        slider->Value() < static_cast<float>(index)) {
        // A slide still under way from an earlier tap is ended first, so that two tweens do not
        // pull the same slider.
        Tween::KillOf(slider);
        Tween::SliderValue(slider, static_cast<float>(index), kSliderSeconds).SetUpdate(true);
    }
    object->OnClickChest();
}

void BattleChestInforPopup::Init(const BattleChest& battleChest, Transform* boxTranform) {
    if (GameObject* box = boxObject.Get(); box && boxTranform) {
        // Placed for the popup's full size: it is still growing in from its opening scale, and
        // a world position taken now would land elsewhere once it has grown.
        Transform* t = box->GetTransform();
        Vector3 origin = t->Parent() ? t->Parent()->Position() : Vector3{};
        // The box is put at the chest's position relative to its own parent, then pushed inside
        // the canvas from there.
        t->SetLocalPosition(boxTranform->Position() - origin);
        KeepInsideCanvas(box);
    }
    // Rows from an earlier Init are removed, so a popup used again does not list the old rewards
    // beside the new ones.
    for (const Ref<RewardObject>& r : rewardObjects)
        if (RewardObject* object = r.Get()) Destroy(object->GetGameObject());
    rewardObjects.clear();
    if (!rewardObjectTemplate) return;
    // Read once before the loop, so all rows show the same state.
    const bool collected = battleChest.Collected();
    GameObject* group =
        rewardsGroupTransform ? rewardsGroupTransform->GetGameObject() : GetGameObject();
    for (const ItemStack& reward : battleChest.rewards) {
        RewardObject* object = Instantiate(rewardObjectTemplate, group);
        if (!object) continue;
        object->Init(reward, collected, collected ? 1.0f : 0.0f);
        rewardObjects.emplace_back(object);
    }
}
