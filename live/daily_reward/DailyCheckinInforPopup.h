// The login streak's information bubble: opened by its button, closed by any tap; it stays in
// the popup (hidden), never destroyed.
#pragma once

#include "core/popups/MiniPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class DailyCheckinInforPopup : public MiniPopup {
public:
    Ref<Button> button;
    Ref<CanvasGroup> canvasGroup;

    void Open() override;
    void Close() override;
};
