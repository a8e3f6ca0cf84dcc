/*
 * Builds a canvas under a new holder object, puts a bar with the help text on it and hands back
 * the canvas object, so texts that a caller adds there become siblings of the bar.
 */
#include "battle/session/DemoHelp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

GameObject* DemoHelp::Build(Scene& scene, const std::string& term) {
    GameObject* holder = GameObject::Create("Demo", &scene);
    GameObject* root = Canvas::Create("DemoCanvas", holder, 10)->GetGameObject();
    GameObject* help = CreateUIObject("Help", root, {1000, 150}, {0, 820});
    help->AddComponent<Image>()->SetSprite("notification_bar");
    auto* text = CreateUIObject("Text", help, {940, 130}, {})->AddComponent<Text>();
    text->SetTerm(term);
    text->fontSize = 38;
    text->raycastTarget = false;
    return root;
}
