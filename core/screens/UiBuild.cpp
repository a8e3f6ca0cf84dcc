/*
 * Builds UI objects for the screens in layers: CreateUIObject makes the object, AddImage and Label
 * dress it, and the larger helpers combine these. PressButton extends MakeButton, while TextField
 * and ReadOnlyBar wire child objects into an InputField or Slider. Nothing is kept between calls;
 * what a caller wants to adjust further it does through the returned pointer.
 */
#include "core/screens/UiBuild.h"

#include "core/widgets/ButtonPress.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace UiBuild {
GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* o = CreateUIObject(name, parent);
    o->GetComponent<RectTransform>()->Stretch();
    return o;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
    return CreateUIObject(name, parent, size, position);
}

Image* AddImage(GameObject* object, const std::string& sprite, bool raycast) {
    auto* image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->raycastTarget = raycast;
    return image;
}

Text* Label(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
            const std::string& termOrText, float fontSize, bool plain) {
    GameObject* o = CreateUIObject(name, parent, size, position);
    auto* text = o->AddComponent<Text>();
    if (plain) {
        text->SetText(termOrText);
    } else {
        text->SetTerm(termOrText);
        text->useParameters = true;
    }
    text->fontSize = fontSize;
    // Labels ignore raycasts, so a press on a button's caption reaches the button's image beneath.
    text->raycastTarget = false;
    return text;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                   const std::string& sprite, const std::string& term, float fontSize) {
    GameObject* o = CreateUIObject(name, parent, size, position);
    AddImage(o, sprite);
    auto* button = o->AddComponent<Button>();
    // The label is as large as the button and centred on it. An empty term adds no child, so a
    // search for "Label" finds nothing on such a button.
    if (!term.empty()) Label("Label", o, size, {}, term, fontSize);
    return button;
}

void Anchor(GameObject* object, Vector2 anchor, Vector2 pivot, Vector2 position) {
    auto* rt = object->GetComponent<RectTransform>();
    if (!rt) return;
    // Both anchors share one point, so the object keeps its size when the parent is resized.
    // Anchor {1, 1}, pivot {1, 1} and position {-20, -20} put its top right corner 20 units inside
    // the parent's.
    rt->SetAnchors(anchor, anchor);
    rt->pivot = pivot;
    rt->SetAnchoredPosition(position);
}

Button* PressButton(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                    const std::string& sprite, const std::string& term, float fontSize) {
    Button* b = MakeButton(name, parent, size, position, sprite, term, fontSize);
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

InputField* TextField(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                      int limit, float fontSize) {
    GameObject* field = Box(name, parent, size, position);
    AddImage(field, "input_field");
    auto* input = field->AddComponent<InputField>();
    input->characterLimit = limit;
    // A 600 x 100 field gets a 560 x 90 text, leaving 20 units free at each side and 5 above and
    // below. It is plain, since what the player types is no term.
    Text* text = Label("Text", field, {size.x - 40, size.y - 10}, {}, "", fontSize, true);
    // Dark ink: the field itself is a light panel.
    text->color = Color{0.16f, 0.17f, 0.24f, 1};
    input->textComponent.Reset(text);
    return input;
}

// Expects a button that already has its Image, as MakeButton gives it. Each call adds another
// ButtonStatus, so call it once per button.
ButtonStatus* StatusOf(Button* button, const char* onSprite, Text* text) {
    auto* status = button->GetGameObject()->AddComponent<ButtonStatus>();
    status->button.Reset(button);
    status->image.Reset(button->GetGameObject()->GetComponent<Image>());
    status->onSprite = onSprite;
    status->offSprite = "button_gray";
    if (text) status->text.Reset(text);
    return status;
}

Slider* ReadOnlyBar(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                    const std::string& fillSprite) {
    GameObject* bar = Box(name, parent, size, position);
    // Neither image of the bar takes raycasts, so presses pass through to whatever lies behind it.
    AddImage(bar, "slider_track", false);
    GameObject* fill = Stretched("Fill", bar);
    AddImage(fill, fillSprite, false);
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect.Reset(fill->GetComponent<RectTransform>());
    slider->interactable = false;
    return slider;
}
}  // namespace UiBuild
