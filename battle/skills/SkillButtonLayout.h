// Builds the battle's skill-card parts of the "Game" scene: the button template made per
// equipped card, the background shown while a drag-and-drop card is armed, and the controller's
// card list from content.
#pragma once

#include <memory>

class GameObject;
class SkillCardController;
class UIController;

class SkillButtonLayout {
public:
    // `screen` is the battle screen's object, under which the background is placed.
    static void Build(SkillCardController* controller, UIController* ui, GameObject* screen);
    // One button: the card's icon, the overlay that empties as the cooldown runs, the seconds
    // left, the charges, and the two markers shown while armed.
    static std::unique_ptr<GameObject> ButtonTemplate();
};
