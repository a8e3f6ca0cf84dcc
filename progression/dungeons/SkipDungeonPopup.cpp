/*
 * Sweeps a dungeon chapter won before: its rewards are granted without a fight. Init stores the
 * target, OnConfirm asks for a rewarded ad, and the ad's callback runs Sweep, which checks again
 * and pays.
 */
#include "progression/dungeons/SkipDungeonPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "engine/core/GameObject.h"
#include "online/ads/AdsController.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/items/Item.h"

void SkipDungeonPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(confirmButton, this, &SkipDungeonPopup::OnConfirm);
}

void SkipDungeonPopup::Init(Dungeon* value, int32_t chapter) {
    dungeon = value;
    chapterIndex = chapter;
}

void SkipDungeonPopup::OnConfirm() {
    if (isClosing || !dungeon) return;
    const std::string placement = "skip_dungeon_" + std::to_string(chapterIndex);
    // The ad may finish after the popup is gone, so the callback looks it up first.
    Ref<SkipDungeonPopup> self(this);
    auto sweep = [self] {
        if (SkipDungeonPopup* live = self.Get()) live->Sweep();
    };
    // Without an ads controller the sweep runs straight away.
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd({}, sweep, placement);
    else
        sweep();
}

void SkipDungeonPopup::Sweep() {
    // The popup may have been left open while the ad played and the day turned: a sweep that
    // cannot be paid for grants nothing.
    if (isClosing || !SkipDungeonButton::CanSkip(dungeon, chapterIndex)) return;
    // Not null here, since CanSkip has already found this chapter.
    DungeonChapterInfor* chapter = dungeon->ChapterAt(chapterIndex);
    const std::string placement = "skip_dungeon_" + std::to_string(chapterIndex);
    Transform* from = confirmButton ? confirmButton->GetTransform() : GetTransform();
    for (const ItemStack& reward : chapter->rewards)
        if (reward.item) reward.item->Add(reward.CalculatedAmount(), from, nullptr, {}, placement);
    // A key is used before an ad entry. With 2 keys and 1 ad entry, one key goes; with no key, the
    // ad entry drops to 0.
    if (dungeon->key && dungeon->key->Quantity() > 0)
        dungeon->key->Spend(1);
    else if (dungeon->NumberOfEnterAds() > 0)
        dungeon->SetNumberOfEnterAds(dungeon->NumberOfEnterAds() - 1);
    Close();
}
