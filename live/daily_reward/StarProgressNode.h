// A level's star on the login streak's track, with the line to the next one; a lit star pulses.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"

class StarProgressNode : public CoreBehaviour {
public:
    Ref<Transform> starTransform;
    Ref<UIScaleStatus> star;
    Ref<UIScaleStatus> line;
    Ref<GameObject> starLight;
    Ref<GameObject> lineLight;

    // At once: on or off, pulsing when on.
    void Init(bool on);
    // Animated: the line first, the star 0.2 s later (real time).
    void ScaleUI(bool on);

protected:
    void OnDeactivated() override;

private:
    void Pulse(bool on);
};
