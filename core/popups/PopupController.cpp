/*
 * Creates popups from templates and keeps the list of open big ones. ShowPopup checks the template
 * and the parent, instantiates, and calls Open; a big popup then adds itself to the list through
 * Push and leaves it through Remove. Entries are weak in effect: a popup destroyed elsewhere
 * leaves an empty reference, which Stack() clears out.
 */
#include "core/popups/PopupController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"

void PopupController::OnCreated() {
    SingletonPersistent<PopupController>::OnCreated();
}

Popup* PopupController::ShowPopup(const Popup* popupTemplate) {
    Transform* parent = popupCanvas.Get();
    if (!parent) {
        Log::Error("PopupController: no popup canvas to show '{}' on",
                   popupTemplate && popupTemplate->GetGameObject()
                       ? popupTemplate->GetGameObject()->Name()
                       : std::string("(none)"));
        return nullptr;
    }
    return ShowPopup(popupTemplate, parent);
}

Popup* PopupController::ShowPopup(const Popup* popupTemplate, Transform* parent) {
    // A template pointer may outlive its object, so being non-null is not enough.
    if (!popupTemplate || !IsAlive(popupTemplate)) {
        Log::Error("PopupController: no popup template to show");
        return nullptr;
    }
    if (!parent || !IsAlive(parent)) {
        Log::Error("PopupController: no parent to show '{}' under",
                   popupTemplate->GetGameObject()->Name());
        return nullptr;
    }
    Popup* popup = Instantiate(popupTemplate, parent->GetGameObject());
    if (!popup) {
        Log::Error("PopupController: '{}' could not be instantiated",
                   popupTemplate->GetGameObject()->Name());
        return nullptr;
    }
    // Open runs before the caller gets the instance, so whatever the caller sets on it comes after
    // the opening has begun.
    popup->Open();
    return popup;
}

void PopupController::DisableAllPopup() {
    // The popups are destroyed without going through Close, so no covered popup is reopened on the
    // way.
    for (auto& entry : listPopupShowing)
        if (BigPopup* popup = entry.Get()) Destroy(popup->GetGameObject());
    listPopupShowing.clear();
}

void PopupController::CheckInternetConnection() {
    if (NetworkReachability::IsReachable()) return;
    if (!noInternetPopup) {
        Log::Warning("PopupController: no network, and no no-internet popup to say so");
        return;
    }
    ShowPopup(noInternetPopup.popup);
}

const std::vector<Ref<BigPopup>>& PopupController::Stack() {
    // Pruning here lets callers use the last entry without a null check. The result is the live
    // list, not a copy, so a later Push or Remove shows through it.
    listPopupShowing.erase(std::remove_if(listPopupShowing.begin(), listPopupShowing.end(),
                                          [](const Ref<BigPopup>& p) { return !p; }),
                           listPopupShowing.end());
    return listPopupShowing;
}

bool PopupController::IsInStack(const BigPopup* popup) const {
    return popup && std::any_of(listPopupShowing.begin(), listPopupShowing.end(),
                                [popup](const Ref<BigPopup>& p) { return p.Get() == popup; });
}

void PopupController::Push(BigPopup* popup) {
    // A popup already listed keeps its place, so one Remove takes it out completely.
    if (!IsInStack(popup)) listPopupShowing.emplace_back(popup);
}

void PopupController::Remove(const BigPopup* popup) {
    listPopupShowing.erase(std::remove_if(listPopupShowing.begin(), listPopupShowing.end(),
                                          [popup](const Ref<BigPopup>& p) { return p == popup; }),
                           listPopupShowing.end());
}

void PopupController::NoPopupOnTemplate(const std::string& name) {
    Log::Error("PopupController: template '{}' has no popup of the expected class", name);
}
