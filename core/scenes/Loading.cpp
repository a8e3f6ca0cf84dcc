/*
 * Runs the bar and the dots side by side while "Game" loads, and lets the scene in once the bar is
 * full.
 */
#include "core/scenes/Loading.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {
// The tweening library's default ease.
float OutQuad(float t) {
    // Fast at first, then slowing: t = 0.5 gives 0.75.
    return t * (2 - t);
}
}  // namespace

void Loading::OnStarted() {
    if (versionText) versionText->SetParameter("x", Application::Version());
    load_ = SceneManager::LoadSceneAsync("Game");
    // Holds back a scene that loads quickly; otherwise it could replace this screen before the bar
    // is full.
    load_->allowSceneActivation = false;
    StartRoutine(FillBar());
    StartRoutine(Dots());
}

Routine Loading::FillBar() {
    float from = loadingSlider ? loadingSlider->Value() : 0;
    float elapsed = 0;
    while (elapsed < kBarSeconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        float t = std::min(elapsed / kBarSeconds, 1.0f);
        if (loadingSlider) loadingSlider->SetValue(from + (1 - from) * OutQuad(t));
    }
    // "Game" activates now, or as soon as it has finished loading.
    load_->allowSceneActivation = true;
}

Routine Loading::Dots() {
    // Five cycles of three steps at 0.3 s last 4.5 s, the length of the bar; change the two
    // together.
    for (int cycle = 0; cycle < 5; ++cycle)
        for (const char* dots : {".", "..", "..."}) {
            if (loadingText) loadingText->SetParameter("x", dots);
            co_await WaitForSeconds(kDotsDelay);
        }
}
