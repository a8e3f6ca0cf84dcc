// The "laser-lab" demonstration scene: the laser gun with its beam and a few dummies the beam's
// edge collider lights up, and the prototype shooter sending arcing shots at its target. In the
// window a click aims the laser at the pointer and fires it (space fires it too) and moves the
// prototype's target there; until the first click, and always when headless, both fire by
// themselves. Numbers and curves come from content/battle/laser_lab.json.
#pragma once

class Scene;

class LaserLabScene {
public:
    // Registers "laser-lab" with the scene manager.
    static void Register();
    static void Build(Scene& scene);
};
