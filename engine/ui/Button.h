// Controls the pointer can use: the common part (interactable, pressed look) and the button.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector.h"

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The element whose colour shows the state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    // Tints of the look by state.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself, and every canvas group above it allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    Graphic* TargetGraphic() const;
    Color CurrentTint() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void OnDeactivated() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    // Raised on a click while the button is interactable.
    Action<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};
