// The chat's stickers by id: each an animated picture ("animation", looping). The first
// registry made fills one map for the whole process; the first entry of an id wins.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"

class SkeletonData;

struct StickerAsset {
    std::string stickerId;
    // Its animation; the picture is the sprite "sticker_" + id.
    std::shared_ptr<const SkeletonData> skeletonDataAsset;
};

class StickerAssetRegistry : public CoreBehaviour {
public:
    std::vector<StickerAsset> stickerList;

    // The sticker of that id, or nothing (logged as a warning).
    static const StickerAsset* GetSticker(const std::string& stickerId);
    // The stickers in the order of the first registry (the picker's buttons).
    static std::vector<StickerAsset> All();
    // Tests: forgets the process-wide map.
    static void ResetForTests();

    // content/online/stickers.json: {"stickers": [{"id", "animation": {"name", "seconds",
    // "loop"}}]}.
    static std::vector<StickerAsset> LoadContent();
    // Fills the process-wide map from `stickerList` unless it exists (creation does this).
    void BuildMap();

protected:
    void OnCreated() override;
};
