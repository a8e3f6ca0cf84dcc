// Builds the two scenes of the game by code: "Loading" with the persistent controllers and
// the loading screen, "Game" with the screens and the scene controllers.
#pragma once

class Scene;

class GameScenes {
public:
    // Registers both builders with the scene manager; GameContent must be loaded first.
    static void Register();
    static void BuildLoading(Scene& scene);
    static void BuildGame(Scene& scene);
};
