// The sticker picker of the chat panel: a small panel of "Sticker_<id>" buttons that stays open
// while stickers are sent; a tap elsewhere closes it. The panel's sticker button is not
// clickable while it is open.
#pragma once

#include <string>

#include "core/popups/MiniPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class ChooseStickerPopup : public MiniPopup {
public:
    static constexpr float kOpenSeconds = 0.383f;
    static constexpr float kInputOffSeconds = 0.1f;
    Ref<Button> button;
    Ref<CanvasGroup> canvasGroup;

    void Open() override;
    void Close() override;
    void SendSticker(const std::string& stickerId);

protected:
    void Tick() override;
};
