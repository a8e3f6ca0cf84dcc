#include "sdk_samples/SampleLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk_samples/BackController.h"

GameObject* SampleLayout::Screen(const std::string& title) {
    GameObject* root = Canvas::Create("Canvas")->GetGameObject();
    GameObject* backdrop = CreateUIObject("Background", root);
    backdrop->GetComponent<RectTransform>()->Stretch();
    auto* image = backdrop->AddComponent<Image>();
    image->SetSprite("background");
    image->raycastTarget = false;
    AddText(root, "Title", {0, 860}, {1000, 100}, 56)->SetText(title);
    return root;
}

Text* SampleLayout::AddText(GameObject* parent, const std::string& name, Vector2 position,
                            Vector2 size, float fontSize) {
    auto* text = CreateUIObject(name, parent, size, position)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
}

Button* SampleLayout::AddButton(GameObject* parent, const std::string& name,
                                const std::string& label, Vector2 position, Vector2 size) {
    GameObject* object = CreateUIObject(name, parent, size, position);
    object->AddComponent<Image>()->SetSprite("button");
    auto* button = object->AddComponent<Button>();
    AddText(object, "Label", {}, size, 44)->SetText(label);
    return button;
}

InputField* SampleLayout::AddNumberField(GameObject* parent, const std::string& name,
                                         Vector2 position) {
    GameObject* object = CreateUIObject(name, parent, {520, 110}, position);
    object->AddComponent<Image>()->SetSprite("panel");
    auto* field = object->AddComponent<InputField>();
    field->contentType = ContentType::IntegerNumber;
    field->characterLimit = 18;
    field->textComponent.Reset(AddText(object, "Text", {}, {500, 100}, 44));
    auto* hint = AddText(object, "Placeholder", {}, {500, 100}, 40);
    hint->SetText("score");
    hint->color = Color{1, 1, 1, 0.4f};
    field->placeholder.Reset(hint);
    return field;
}

void SampleLayout::AddBack(GameObject* parent) {
    Button* back = AddButton(parent, "btnBack", "Back", {-330, -860}, {340, 110});
    back->GetGameObject()->AddComponent<BackController>()->btnBack.Reset(back);
}
