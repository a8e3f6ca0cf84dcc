// Logs the five events of the in-house ads while it lives (and stops listening when it goes).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class TovraAdsEventController : public Behaviour {
protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    uint64_t click_ = 0, opened_ = 0, close_ = 0, openFail_ = 0, loadFail_ = 0;
};
