// The loading screen: loads "Game" in the background and lets it in after its 4.5 s bar.
#pragma once

#include <memory>

#include "core/base/CoreBehaviour.h"

class Slider;
class Text;
class AsyncOperation;

class Loading : public CoreBehaviour {
public:
    static constexpr float kBarSeconds = 4.5f;
    static constexpr float kDotsDelay = 0.3f;

    Ref<Slider> loadingSlider;
    Ref<Text> loadingText;
    Ref<Text> versionText;

protected:
    void OnStarted() override;

private:
    Routine FillBar();
    Routine Dots();
    std::shared_ptr<AsyncOperation> load_;
};
