// A button of the bottom navigation bar: one per panel. The chosen one grows, lifts its icon,
// shows its name and a background whose arrows point to the sides where open panels lie.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "core/screens/MainGamePanel.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

class MainNavigationButton : public CoreBehaviour {
public:
    static constexpr float kTweenSeconds = 0.15f;
    static constexpr float kChosenWidth = 160;
    static constexpr float kChosenIconY = -41.5f;
    static constexpr float kIconY = -64;
    static constexpr float kChosenIconScale = 1.3f;

    // The panel id, equal to the button's index in the bar.
    int id = 0;
    // Lifted above its neighbours while chosen.
    Ref<Canvas> canvas;
    Ref<LayoutElement> layoutElement;
    Ref<Image> iconImage;
    Ref<Image> lockImage;
    Ref<Image> onImageNoArrow;
    Ref<Image> onImageArrowLeft;
    Ref<Image> onImageArrowRight;
    Ref<Image> onImageArrowLeftRight;
    Ref<Image> offImage;
    Ref<Text> nameText;
    Ref<MainGamePanel> panel;

    bool PanelUnlocked() const;
    // The bar button's own press: a locked panel shows how to open it; another panel is chosen.
    void OnClick();
    // Draws the button as chosen or not, at once or animated.
    void SetStatus(bool isCurrentButton);
    void SetTweenStatus(bool isCurrentButton);

private:
    void Draw(bool isCurrentButton, bool animate);
};
