// The line of on-screen help that the demonstration scenes show at the top of the screen.
#pragma once

#include <string>

class GameObject;
class Scene;

namespace DemoHelp {
// A canvas of the scene with the help text (`term`) on a bar at its top; returns the canvas's
// object, for the scene to add its own texts.
GameObject* Build(Scene& scene, const std::string& term);
}  // namespace DemoHelp
