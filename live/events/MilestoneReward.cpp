/*
 * Switches a ladder tile between its three looks, all drawn by SetVisual from the sprites and
 * flags it is given. The data is only read here.
 */
#include "live/events/MilestoneReward.h"

#include "engine/core/GameObject.h"

namespace {
// The tiles are laid out at fixed sizes, so a look changes the sprite and keeps the size.
void Show(Image* image, const std::string& sprite) {
    if (image && !sprite.empty()) image->SetSprite(sprite);
}
}  // namespace

// Never gives the locked look: a tile can't tell from its own data which step is next. The popup
// sets that afterwards for the whole ladder.
void MilestoneReward::RefreshVisualAsStateOnly() {
    if (data.Collected())
        SetVisualCollected();
    else
        SetVisualCurrent();
}

void MilestoneReward::SetVisualCollected() {
    SetVisual(bgCollected, milestoneCollected, true, false);
}

void MilestoneReward::SetVisualCurrent() {
    SetVisual(bgNextReward, milestoneNextReward, false, false);
}

void MilestoneReward::SetVisualLocked() {
    SetVisual(bgLocked, milestoneLocked, false, true);
}

void MilestoneReward::SetVisual(const std::string& bg, const std::string& picture, bool collected,
                                bool locked) {
    if (Text* t = milestoneText.Get()) t->SetText(std::to_string(data.milestoneRewardIndex + 1));
    // An empty sprite name leaves the previous look's picture in place.
    Show(bgImg.Get(), bg);
    Show(milestoneImg.Get(), picture);
    if (SkeletonGraphic* g = collectedSkeletonGraphic.Get())
        g->GetGameObject()->SetActive(collected);
    if (GameObject* lock = lockIcon.Get()) lock->SetActive(locked);
}
