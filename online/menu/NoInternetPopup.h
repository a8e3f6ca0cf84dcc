// Shown when the device has no network: the game stands still until Retry finds one.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class NoInternetPopup : public BigPopup {
public:
    Ref<Button> retryButton;

    void OnRetry();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
};
