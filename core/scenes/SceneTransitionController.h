// Scene loads after start-up: fade out, load, run the caller's action, fade in.
#pragma once

#include <functional>
#include <string>

#include "core/base/Singleton.h"

class CanvasGroup;

class SceneTransitionController : public SingletonPersistent<SceneTransitionController> {
public:
    // A full-screen image under this controller's object, faded through its canvas group.
    Ref<GameObject> loadSceneBackground;

    void LoadScene(const std::string& sceneName, std::function<void()> onLoadSceneComplete = {});
    // Loads "Game" through the transition, then runs `afterReload` in the new scene; without a
    // transition (tools, bare scenes) the scene loads at once (logged).
    static void ReloadGame(std::function<void()> afterReload = {});

private:
    Routine LoadSceneRoutine(std::string sceneName, std::function<void()> onLoadSceneComplete);
    // Fades on real time, so a paused game fades too.
    Routine Fade(float from, float to, float seconds);
    CanvasGroup* BackgroundGroup() const;
};
