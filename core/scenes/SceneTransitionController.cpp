/*
 * Covers the screen, loads a scene behind the cover and uncovers it again. LoadScene starts
 * LoadSceneRoutine, which in turn starts Fade as a separate routine and waits for the same length
 * of time.
 */
#include "core/scenes/SceneTransitionController.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"

CanvasGroup* SceneTransitionController::BackgroundGroup() const {
    return loadSceneBackground ? loadSceneBackground->GetComponent<CanvasGroup>() : nullptr;
}

void SceneTransitionController::LoadScene(const std::string& sceneName,
                                          std::function<void()> onLoadSceneComplete) {
    StartRoutine(LoadSceneRoutine(sceneName, std::move(onLoadSceneComplete)));
}

void SceneTransitionController::ReloadGame(std::function<void()> afterReload) {
    if (SceneTransitionController* transition = Instance()) {
        transition->LoadScene("Game", std::move(afterReload));
        return;
    }
    Log::Warning("no scene transition: reloading \"Game\" at once");
    SceneManager::LoadScene("Game");
    // Runs after the load here as well, so callers can rely on the same order with or without a
    // transition.
    if (afterReload) afterReload();
}

Routine SceneTransitionController::Fade(float from, float to, float seconds) {
    double start = Time::RealtimeSinceStartup();
    while (true) {
        // `seconds` is a divisor and must be above zero. Halfway through a 0.3 s fade from 1 to 0,
        // t is 0.5 and alpha 0.5.
        float t = static_cast<float>((Time::RealtimeSinceStartup() - start) / seconds);
        if (CanvasGroup* group = BackgroundGroup())
            group->alpha = from + (to - from) * std::min(t, 1.0f);
        // Tested after alpha is set, so the last pass leaves exactly `to`.
        if (t >= 1) co_return;
        co_await NextFrame();
    }
}

// Both parameters are taken by value because the routine outlives the call that started it.
Routine SceneTransitionController::LoadSceneRoutine(std::string sceneName,
                                                    std::function<void()> onLoadSceneComplete) {
    if (loadSceneBackground) loadSceneBackground->SetActive(true);
    if (CanvasGroup* group = BackgroundGroup()) group->alpha = 0;
    StartRoutine(Fade(0, 1, 0.3f));
    // Matches the length of the fade, so the load starts only when the old scene is covered.
    co_await WaitForSecondsRealtime(0.3);
    auto load = SceneManager::LoadSceneAsync(sceneName);
    while (!load->IsDone()) co_await WaitForSecondsRealtime(0.01);
    // Runs while the background still hides the new scene, so its changes are not seen happening.
    if (onLoadSceneComplete) onLoadSceneComplete();
    StartRoutine(Fade(1, 0, 0.3f));
    co_await WaitForSecondsRealtime(0.3);
    if (loadSceneBackground) loadSceneBackground->SetActive(false);
    // Set outright, as the fade may not have had its last frame yet.
    if (CanvasGroup* group = BackgroundGroup()) group->alpha = 0;
}
