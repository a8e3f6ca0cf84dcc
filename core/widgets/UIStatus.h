// On/off displays: an image that swaps sprites and a text that turns red when off; the button
// variant is pressable exactly when on, the scale variant pops in when switched on.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIStatus : public CoreBehaviour {
public:
    static constexpr Color kOnTextColor{1, 1, 1, 1};
    static constexpr Color kOffTextColor{1, 0.14901961f, 0.14901961f, 1};

    Ref<Image> image;
    std::string onSprite;
    std::string offSprite;
    Ref<Text> text;

    // Parts that are not set are skipped.
    virtual void Init(bool isOn);
};

class ButtonStatus : public UIStatus {
public:
    Ref<Button> button;

    // Also makes the button interactable exactly when on; when off, a press feedback on the
    // same object is put back to its resting scale.
    void Init(bool isOn) override;
};

class UIScaleStatus : public UIStatus {
public:
    float scaleTime = 0.2f;

    // Init, and when on, a pop from 0 to 1.5 and back to 1 (out-quadratic, game time).
    void ScaleUI(bool isOn);
};
