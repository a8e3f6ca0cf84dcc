// The back button of every sample scene: it returns to "MainSampleScene".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Button;

class BackController : public Behaviour {
public:
    Ref<Button> btnBack;

protected:
    void OnStarted() override;
};
