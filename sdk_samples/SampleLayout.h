// The sample scenes' look, built by code: a canvas with a title, texts, buttons and a number
// field, stacked top to bottom.
#pragma once

#include <string>

#include "engine/math/Vector.h"

class Button;
class GameObject;
class InputField;
class Text;

class SampleLayout {
public:
    // A screen canvas with the backdrop and the scene's title at the top.
    static GameObject* Screen(const std::string& title);
    static Text* AddText(GameObject* parent, const std::string& name, Vector2 position,
                         Vector2 size = {1000, 70}, float fontSize = 36);
    static Button* AddButton(GameObject* parent, const std::string& name, const std::string& label,
                             Vector2 position, Vector2 size = {520, 120});
    static InputField* AddNumberField(GameObject* parent, const std::string& name,
                                      Vector2 position);
    // The "btnBack" button with its BackController, lower left.
    static void AddBack(GameObject* parent);
};
