// Logs the SDK's configuration and login notifications, and loads its settings.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

class TestSetting : public Behaviour {
public:
    // Kept for the scene's button; this build has no attribution SDK to set up.
    void SetAdjust() {}

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    uint64_t config_ = 0, login_ = 0;
};
