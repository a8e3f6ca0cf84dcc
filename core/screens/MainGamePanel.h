// One panel of the navigation bar: its screens, the row of sub-tabs that switches them, and the
// sliding handle that marks the chosen sub-tab.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/screens/State.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A sub-tab of a panel; its press calls the panel's OnClickNavigationButton with its index.
class NavigationButton : public CoreBehaviour {
public:
    int id = 0;
    Ref<State> statePanel;
    Ref<GameObject> openedObject;
    std::string nameLocalizedString;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
};

// The marker of the chosen sub-tab: its icon and name.
class HandleNavigationButton : public CoreBehaviour {
public:
    Ref<Image> iconImage;
    Ref<Text> nameText;
};

// A data holder for tab rows: nothing of the game reads it.
class ChangeTabButton : public Behaviour {
public:
    int id = 0;
    Ref<Image> background;
    Ref<Image> icon;
    Ref<GameObject> panel;
    std::string onSprite;
    std::string offSprite;
};

class MainGamePanel : public CoreBehaviour {
public:
    static constexpr float kHandleMoveSeconds = 0.2f;

    // The shown screen's index in `states`, and its sub-tab's in `navigationButtons`.
    int currentStateId = 0;
    Ref<HandleNavigationButton> handleButton;
    std::vector<Ref<NavigationButton>> navigationButtons;
    // The first screen's unlock rule is the panel's.
    std::vector<Ref<State>> states;
    std::string navigationButtonClickSound;

    bool Unlocked() const;
    State* CurrentState() const;

    // Switches the panel to sub-tab `id` (an index into `navigationButtons`).
    void OnClickNavigationButton(int id);
    // Draws the sub-tabs for `currentStateId` and makes its screen the current one.
    void OnUpdateNavigationBar();
    // The notification of the first screen's unlock rule.
    void ShowConditionToUnlockNotification();

private:
    bool ScreenUnlocked(size_t index) const;
    void PointHandleAt(size_t index, bool animate);
};
