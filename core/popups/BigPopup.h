// Modal dialogs. Open big popups form a stack kept by the popup controller: a popup opened
// over another either leaves it on screen (stackable), closes and destroys it (stackable and
// close-immediately), or hides it until the popup above closes again.
#pragma once

#include <functional>

#include "core/popups/Popup.h"

class BigPopup : public Popup {
public:
    // The lengths of the open and close animations; delays run on unscaled time, so a popup
    // opens and closes while the game is paused.
    static constexpr float kOpenSeconds = PopupAnimation::kBigOpenSeconds;
    static constexpr float kCloseSeconds = PopupAnimation::kBigCloseSeconds;

    // When another big popup opens over this one, this one stays on screen.
    bool stackable = false;
    // The dimmed backdrop, hidden while the popup is covered or closing over another.
    Ref<GameObject> background;
    // For a stackable popup: one opened over it closes and destroys it instead.
    bool closeImmediatelyIfStackable = false;
    // A close animation is running.
    bool isClosing = false;

    // Pushes this popup on the stack, dealing with the one below first, and opens it.
    void Open() override;
    // Takes this popup off the stack, shows the one below again when it was hidden, and
    // destroys this one when its close animation is over. Ignored while already closing.
    void Close() override;
    // Shows the object and plays "OnOpen"; `complete` runs when the animation is over. A close
    // of this popup still running is called off, so its completion (a hide) never runs.
    virtual void OnOpen(std::function<void()> complete = {});
    // Plays "OnClose"; `complete` runs when it is over (it neither hides nor destroys by
    // itself). Ignored while a close animation runs.
    virtual void OnClose(std::function<void()> complete = {});

private:
    // Counts the opens, so that a close completion started before the latest open is dropped.
    unsigned openCount_ = 0;
};
