// Objects that appear one after another whenever the group is shown: object i is hidden at
// once and shown again after i x 0.04 s of real time, playing its own appearance then.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/tween/Tween.h"

class TweenScaleObjects : public CoreBehaviour {
public:
    static constexpr float kStepSeconds = 0.04f;

    std::vector<Ref<GameObject>> objects;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::vector<Tween> pending_;
};
