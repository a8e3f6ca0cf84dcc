// A popup that freezes the game while it is open. Its resume button closes it and the game runs
// on; leaving closes it and reloads "Game", once, with nothing paid or counted.
#pragma once

#include <functional>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class PausePopup : public BigPopup {
public:
    Ref<Button> resumeButton;

    // Leaving has begun: the reload is on its way.
    bool Ending() const { return ending_; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    // Closes and reloads "Game", then runs `afterReload` there; nothing while closing or once
    // leaving.
    void Leave(std::function<void()> afterReload = {});

private:
    bool ending_ = false;
};
