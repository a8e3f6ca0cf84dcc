// Logs the device's facts on its first frame.
#pragma once

#include "engine/core/Component.h"

class Test : public Behaviour {
protected:
    void OnStarted() override;
};
