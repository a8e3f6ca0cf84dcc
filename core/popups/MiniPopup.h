// Small tips that close on the next tap anywhere on the screen, from a moment after they
// opened. They never enter the stack of big popups.
#pragma once

#include <functional>

#include "core/popups/Popup.h"

class MiniPopup : public Popup {
public:
    // Taps in the first tenth of a second are the tap that opened the tip: ignored.
    static constexpr float kTapDelaySeconds = 0.1f;
    static constexpr float kCloseSeconds = PopupAnimation::kMiniCloseSeconds;

    // A tap may close the popup now.
    bool canClose = false;
    // Run once taps are accepted; set by whoever shows the popup.
    std::function<void()> onOpen;
    // Run when the close animation has finished, just before the popup is destroyed.
    std::function<void()> onClose;

    void Open() override;
    void Close() override;

protected:
    // Closes on the primary pointer going down this frame, once allowed.
    void Tick() override;
};
