// The "battle-test" scene: a camera, the path-finding graph, the battle controller with its
// parents, and a battle of timeline 0 age 0 whose allies are spawned as food allows.
#pragma once

class Scene;

struct BattleTestOptions {
    int timelineIndex = 0;
    int playerAge = 0;
    int battleIndex = 0;
    bool autoSpawnAllies = true;
};

class BattleTestScene {
public:
    // Registers "battle-test" with the scene manager.
    static void Register();
    static void Build(Scene& scene);
    // The same scene for another battle of the campaign.
    static void Build(Scene& scene, const BattleTestOptions& options);
};
