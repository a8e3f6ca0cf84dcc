/*
 * Listens to the button on its own object and, on a click, closes the nearest popup found up the
 * hierarchy at that moment.
 */
#include "core/popups/PopupCloseButton.h"

#include "core/popups/Popup.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"

void PopupCloseButton::OnCreated() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Log::Error("PopupCloseButton on '{}': no button to listen to", Name());
        return;
    }
    button_.Reset(button);
    Ref<PopupCloseButton> self(this);
    // The token lets OnDestroyed remove this one listener and leave the button's others alone.
    token_ = button->onClick.Add([self] {
        if (PopupCloseButton* live = self.Get()) live->CloseOwner();
    });
}

void PopupCloseButton::OnDestroyed() {
    if (Button* button = button_.Get()) button->onClick.Remove(token_);
}

void PopupCloseButton::CloseOwner() {
    if (Popup* popup = GetGameObject()->GetComponentInParent<Popup>()) popup->Close();
}
