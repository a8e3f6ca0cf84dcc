/*
 * Draws a bar button and, when it is chosen, opens its panel. OnClick turns away locked and
 * already chosen panels, draws itself chosen, has the GameStateController draw the others, then
 * records the new panel id. SetStatus and SetTweenStatus both end in Draw, which works at once or
 * over 0.15 s. Draw changes more than looks: it can activate or hide the panel and, for the chosen
 * button, makes the panel's first screen current.
 */
#include "core/screens/MainNavigationButton.h"

#include "core/screens/GameStateController.h"
#include "core/screens/MainGamePanel.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
void Show(const Ref<Image>& image, bool shown) {
    if (Image* i = image.Get()) i->GetGameObject()->SetActive(shown);
}
}  // namespace

bool MainNavigationButton::PanelUnlocked() const {
    MainGamePanel* p = panel.Get();
    return p && p->Unlocked();
}

void MainNavigationButton::OnClick() {
    GameStateController* controller = GAME_STATE();
    if (!PanelUnlocked()) {
        if (MainGamePanel* p = panel.Get()) p->ShowConditionToUnlockNotification();
        return;
    }
    if (controller->currentMainGamePanelId == id) return;
    SetTweenStatus(true);
    controller->SetTweenStatusNavigationButtons(id);
    controller->currentMainGamePanelId = id;
}

void MainNavigationButton::SetStatus(bool isCurrentButton) {
    Draw(isCurrentButton, false);
}

void MainNavigationButton::SetTweenStatus(bool isCurrentButton) {
    Draw(isCurrentButton, true);
}

void MainNavigationButton::Draw(bool isCurrentButton, bool animate) {
    const bool unlocked = PanelUnlocked();
    // Counts the open panels on either side, locked ones left out. With ids 0, 1 and 4 open,
    // button 1 gets left = 1 and right = 1 and so the two-arrow background, while button 4 gets
    // left = 2 and right = 0 and the left arrow.
    int left = 0, right = 0;
    for (const Ref<MainNavigationButton>& other : GAME_STATE()->mainNavigationButtons) {
        MainNavigationButton* b = other.Get();
        if (!b || b == this || !b->PanelUnlocked()) continue;
        if (b->id > id) ++right;
        if (b->id < id) ++left;
    }
    const bool chosen = isCurrentButton && unlocked;
    if (Text* name = nameText.Get()) name->GetGameObject()->SetActive(isCurrentButton);
    Show(offImage, !isCurrentButton);
    Show(onImageNoArrow, chosen && right == 0 && left == 0);
    Show(onImageArrowLeft, chosen && right == 0 && left > 0);
    Show(onImageArrowRight, chosen && right > 0 && left == 0);
    Show(onImageArrowLeftRight, chosen && right > 0 && left > 0);
    if (Canvas* c = canvas.Get()) {
        c->overrideSorting = chosen;
        c->sortingOrder = chosen ? 1 : 0;
    }
    // Only the immediate draw swaps icon and lock, and for a locked button it stops there, leaving
    // width and panel untouched. A panel that has just been unlocked therefore needs SetStatus,
    // not SetTweenStatus, to lose its lock image.
    if (!animate) {
        Show(iconImage, unlocked);
        Show(lockImage, !unlocked);
        if (!unlocked) return;
    }
    if (Image* icon = iconImage.Get()) {
        auto* rect = icon->GetGameObject()->GetComponent<RectTransform>();
        Transform* t = icon->GetTransform();
        const float y = isCurrentButton ? kChosenIconY : kIconY;
        const float scale = isCurrentButton ? kChosenIconScale : 1.0f;
        Tween::KillOf(t);
        if (animate) {
            if (rect) Tween::AnchorPosY(rect, y, kTweenSeconds).SetUpdate(true);
            Tween::Scale(t, scale, kTweenSeconds).SetUpdate(true);
        } else {
            if (rect) rect->SetAnchoredPositionY(y);
            t->SetLocalScale({scale, scale, scale});
        }
    }
    if (MainGamePanel* p = panel.Get()) p->GetGameObject()->SetActive(isCurrentButton);
    if (LayoutElement* layout = layoutElement.Get()) {
        const float width = isCurrentButton ? kChosenWidth : 0;
        Tween::KillOf(layout);
        if (animate) {
            Ref<LayoutElement> target(layout);
            // A negative preferred width, such as -1, is taken as 0, so the animation never starts
            // below zero.
            Tween::Float(std::max(0.0f, layout->preferredWidth.Get()), width, kTweenSeconds,
                         [target](float w) {
                             if (LayoutElement* l = target.Get()) l->preferredWidth = w;
                         })
                .SetTarget(layout)
                .SetUpdate(true);
        } else {
            layout->preferredWidth = width;
        }
    }
    if (isCurrentButton)
        if (MainGamePanel* p = panel.Get()) {
            // Choosing a panel opens its first sub-tab, whichever was shown last; the index must
            // be set before the redraw that reads it.
            p->currentStateId = 0;
            p->OnUpdateNavigationBar();
        }
}
