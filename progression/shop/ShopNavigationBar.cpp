/*
 * Slides panels by tweening their anchors, not their position: {0,0} to {1,1} fills the parent,
 * and a shift of 1 in x is one parent width, so the motion fits whatever size the screen has. A
 * tab's click carries its index into OnChangePanel, which swaps the texts, then moves both panels
 * and the handle. currentId names the chosen element, and sliding_ holds from the start of the
 * handle's tween until its OnKill. Activation starts again from element 0; deactivation stops the
 * tweens and hides the panels.
 */
#include "progression/shop/ShopNavigationBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {
RectTransform* PanelRect(const ShopNavigationElement& e) {
    GameObject* panel = e.panel.Get();
    return panel ? panel->GetComponent<RectTransform>() : nullptr;
}

void Place(RectTransform* rect, Vector2 min, Vector2 max) {
    if (!rect) return;
    rect->SetAnchors(min, max);
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
}

void SlideTo(RectTransform* rect, Vector2 min, Vector2 max, float seconds) {
    if (!rect) return;
    Tween::AnchorMin(rect, min, seconds).SetUpdate(true);
    Tween::AnchorMax(rect, max, seconds).SetUpdate(true);
}
}  // namespace

void ShopNavigationBar::OnCreated() {
    CoreBehaviour::OnCreated();
    for (size_t i = 0; i < shopNavigationElements.size(); ++i) {
        RectTransform* tab = shopNavigationElements[i].elementRectTransform.Get();
        Button* button = tab ? tab->GetGameObject()->GetComponent<Button>() : nullptr;
        if (!button) continue;
        Ref<ShopNavigationBar> self(this);
        // The index is copied into the handler, so the order of the vector decides which panel a
        // tab opens.
        const int id = static_cast<int>(i);
        button->onClick.Add([self, id] {
            if (ShopNavigationBar* live = self.Get()) live->OnChangePanel(id);
        });
    }
}

void ShopNavigationBar::SetTexts(int id) {
    // Indexes without a check: callers must have ruled out an empty list or a bad id first.
    const std::string& name = shopNavigationElements[id].elementNameLocalizedString;
    if (Text* t = handleText.Get()) t->SetTerm(name);
    if (Text* t = titleText.Get()) t->SetTerm(name);
}

void ShopNavigationBar::SetTabsInteractable(bool on) {
    for (const ShopNavigationElement& e : shopNavigationElements)
        if (RectTransform* tab = e.elementRectTransform.Get())
            if (auto* button = tab->GetGameObject()->GetComponent<Button>())
                button->interactable = on;
}

void ShopNavigationBar::OnActivated() {
    CoreBehaviour::OnActivated();
    currentId = 0;
    sliding_ = false;
    SetTabsInteractable(true);
    if (shopNavigationElements.empty()) return;
    SetTexts(0);
    if (RectTransform* handle = handleObject.Get())
        if (RectTransform* tab = shopNavigationElements[0].elementRectTransform.Get())
            handle->SetAnchoredPositionX(tab->AnchoredPosition().x);
    for (size_t i = 0; i < shopNavigationElements.size(); ++i)
        if (GameObject* panel = shopNavigationElements[i].panel.Get()) panel->SetActive(i == 0);
    // A slide cut short by OnDeactivated leaves the anchors where they were, and an earlier move
    // may have parked this panel at {-1,0} to {0,1}, so it has to be put back to fill the screen.
    Place(PanelRect(shopNavigationElements[0]), {0, 0}, {1, 1});
}

void ShopNavigationBar::OnDeactivated() {
    CoreBehaviour::OnDeactivated();
    for (const ShopNavigationElement& e : shopNavigationElements) {
        if (RectTransform* rect = PanelRect(e)) Tween::KillOf(rect);
        if (GameObject* panel = e.panel.Get()) panel->SetActive(false);
    }
    if (RectTransform* handle = handleObject.Get()) Tween::KillOf(handle);
    sliding_ = false;
    SetTabsInteractable(true);
}

void ShopNavigationBar::OnChangePanel(int id) {
    if (id == currentId || sliding_ || id < 0 ||
        static_cast<size_t>(id) >= shopNavigationElements.size())
        return;
    const int old = currentId;
    currentId = id;
    SetTexts(id);
    const bool forward = id > old;
    RectTransform* leaving = PanelRect(shopNavigationElements[old]);
    RectTransform* coming = PanelRect(shopNavigationElements[id]);
    Place(leaving, {0, 0}, {1, 1});
    // Going from tab 0 to tab 2 is forward: the old panel ends one width left, at {-1,0} to {0,1},
    // while the new one starts one width right, at {1,0} to {2,1}. Going back mirrors both.
    SlideTo(leaving, forward ? Vector2{-1, 0} : Vector2{1, 0},
            forward ? Vector2{0, 1} : Vector2{2, 1}, kSlideSeconds);
    if (GameObject* panel = shopNavigationElements[id].panel.Get()) panel->SetActive(true);
    Place(coming, forward ? Vector2{1, 0} : Vector2{-1, 0},
          forward ? Vector2{2, 1} : Vector2{0, 1});
    SlideTo(coming, {0, 0}, {1, 1}, kSlideSeconds);
    // The check uses currentId as it is when the delay ends: after a move from 0 to 1 and a reset
    // to 0 in between, panel 0 is current again and stays on.
    Ref<GameObject> oldPanel(shopNavigationElements[old].panel.Get());
    Ref<ShopNavigationBar> self(this);
    Tween::DelayedCall(kSlideSeconds, [oldPanel, self] {
        ShopNavigationBar* live = self.Get();
        GameObject* panel = oldPanel.Get();
        // Unless the player came back to it meanwhile.
        if (live && panel && live->shopNavigationElements[live->currentId].panel.Get() != panel)
            panel->SetActive(false);
    });
    RectTransform* handle = handleObject.Get();
    RectTransform* tab = shopNavigationElements[id].elementRectTransform.Get();
    // By now the panels are already moving; without a handle or tab there is no tween to clear
    // sliding_, so the lock below must not be taken.
    if (!handle || !tab) return;
    sliding_ = true;
    SetTabsInteractable(false);
    Tween::AnchorPosX(handle, tab->AnchoredPosition().x, kSlideSeconds)
        .SetUpdate(true)
        .OnKill([self] {
            if (ShopNavigationBar* live = self.Get()) {
                live->sliding_ = false;
                live->SetTabsInteractable(true);
            }
        });
}
