/*
 * Fills a chat bubble with one sticker: the common fields first, then the skeleton and sprite
 * found through StickerAssetRegistry, then a fresh layout of the whole bubble.
 */
#include "online/chat/StickerMessageBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SkeletonGraphic.h"
#include "online/chat/StickerAssetRegistry.h"

void StickerMessageBox::SetStickerMessage(const std::string& nickName, int64_t timestamp,
                                          const std::string& stickerId, int32_t battleDifficulty,
                                          const std::string& difficultyText) {
    SetCommon(nickName, timestamp, battleDifficulty, difficultyText);
    SkeletonGraphic* graphic = stickerSkeletonGraphic.Get();
    if (!graphic) return;
    const StickerAsset* sticker = StickerAssetRegistry::GetSticker(stickerId);
    // Set in both directions, so a bubble that last had an unknown sticker shows its graphic again
    // when given a known one.
    graphic->GetGameObject()->SetActive(sticker != nullptr);
    if (!sticker) return;
    graphic->skeletonData = sticker->skeletonDataAsset;
    graphic->Initialize(true);
    graphic->SetAnimation(0, "animation", true);
    if (Image* picture = graphic->GetGameObject()->GetComponent<Image>())
        picture->SetSprite("sticker_" + sticker->stickerId);
    UILayout::LayoutTree(GetGameObject());
}
