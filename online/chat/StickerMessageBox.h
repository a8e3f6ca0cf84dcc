// A sticker bubble: the sticker's picture playing its looping "animation"; an unknown sticker
// leaves the bubble without one.
#pragma once

#include "online/chat/ChatBox.h"

class SkeletonGraphic;

class StickerMessageBox : public ChatBox {
public:
    Ref<SkeletonGraphic> stickerSkeletonGraphic;

    void SetStickerMessage(const std::string& nickName, int64_t timestamp,
                           const std::string& stickerId, int32_t battleDifficulty,
                           const std::string& difficultyText);
};
