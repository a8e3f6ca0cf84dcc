// Small helpers the screen builders share: stretched containers, images, labels and buttons on
// the virtual 1080 x 1920 canvas, each a UI object named for tests and the window to find.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ButtonStatus;
class InputField;
class Slider;

namespace UiBuild {
// Covers its parent.
GameObject* Stretched(const std::string& name, GameObject* parent);
// A box of `size` at `position` from the parent's centre, optionally anchored elsewhere.
GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {});
Image* AddImage(GameObject* object, const std::string& sprite, bool raycast = true);
// A label: a term (with parameters when it takes them) or, with `plain`, the text itself.
Text* Label(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
            const std::string& termOrText, float fontSize, bool plain = false);
// A button with an image and, when `term` is set, a label child "Label".
Button* MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                   const std::string& sprite, const std::string& term = "", float fontSize = 44);
// `MakeButton` with the pressed look (it shrinks a little while held).
Button* PressButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                    const std::string& sprite, const std::string& term = "", float fontSize = 40);
// A text box the player types in, with at most `limit` characters.
InputField* TextField(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                      int limit, float fontSize = 40);
// Anchors the object to a corner or edge of its parent (fractions), keeping its size.
void Anchor(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 position);
// An on/off look for the button: `onSprite` while on, grey and not pressable while off; the
// optional `text` turns red while off.
ButtonStatus* StatusOf(Button* button, const char* onSprite, Text* text = nullptr);
// A bar that shows a fraction and takes no input.
Slider* ReadOnlyBar(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& fillSprite = "slider_fill");
}  // namespace UiBuild
