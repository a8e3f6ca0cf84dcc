/*
 * Builds the root canvases and feedback templates in code and hands them to the UIController. The
 * look comes from a JSON file: small readers at the top pull out one value each and give a
 * built-in default when it is missing or of the wrong type. The template functions turn a section
 * of that file into a detached object, which the controller adopts. Build does this once for the
 * whole set, while FloatingTextOf reads the file again and makes one more floating text for a
 * caller with its own section name.
 */
#include "core/ui/UIFeedbackLayout.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/ui/FloatingText.h"
#include "core/ui/UIController.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using json = nlohmann::json;

float Number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string String(const json& j, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
// Accepts only an array of exactly two numbers. Anything else, such as [960] or [960, "tall"],
// gives the whole fallback, so a size is never half from the file and half built in.
Vector2 Size(const json& j, const char* key, Vector2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}
// Returns a reference into j, or to one shared empty object when the key is missing or not an
// object, so j has to outlive the result. Since the empty object can be searched like any other,
// nested calls need no checks: a missing outer section just leads to an empty inner one.
const json& Section(const json& j, const char* key) {
    static const json empty = json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

GameObject* Stretched(const char* name, GameObject* parent) {
    GameObject* o = CreateUIObject(name, parent);
    o->GetComponent<RectTransform>()->Stretch();
    return o;
}

// A point at the top centre of the canvas, `y` above (positive) or below the top edge.
Transform* TopPoint(const char* name, GameObject* parent, float y) {
    GameObject* o = CreateUIObject(name, parent, {10, 10});
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetAnchoredPosition({0, y});
    return o->GetTransform();
}

std::unique_ptr<GameObject> NotificationBar(const json& c) {
    auto root = GameObject::CreateTemplate("NotificationBar");
    auto* rt = root->AddComponent<RectTransform>();
    rt->sizeDelta = Size(c, "size", {960, 120});
    // The bar is drawn above the screens and popups, so the group, the image and the text all opt
    // out of raycasts to leave input to what lies below.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* image = root->AddComponent<Image>();
    image->SetSprite("notification_bar");
    image->raycastTarget = false;
    GameObject* label = CreateUIObject("Text", root.get());
    label->GetComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    // A localized text that takes parameters: each bar gets its own term.
    text->SetTerm("Notification/Saved");
    text->useParameters = true;
    text->fontSize = Number(c, "fontSize", 40);
    text->raycastTarget = false;
    return root;
}

std::unique_ptr<GameObject> ItemIcon(const json& c) {
    auto root = GameObject::CreateTemplate("ItemIcon");
    root->AddComponent<RectTransform>()->sizeDelta = Size(c, "size", {80, 80});
    auto* image = root->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return root;
}

// The name serves only the object's name and the error log; the look comes from c. An empty
// section still gives a full template: no text, size 52, white, lasting 0.8.
std::unique_ptr<GameObject> FloatingTextTemplate(const std::string& name, const json& c) {
    auto root = GameObject::CreateTemplate(name + "FloatingText");
    // In canvas units. With the scale set below, 300 by 100 comes to 3 by 1 world units.
    root->AddComponent<RectTransform>()->sizeDelta = {300, 100};
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingOrder = 50;
    // A hundred canvas units to the world unit, as the screen canvases map to the world.
    root->GetTransform()->SetLocalScale(Vector3{1, 1, 1} * (1 / Canvas::kUnitsPerWorldUnit));
    auto* group = root->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    auto* floating = root->AddComponent<FloatingText>();
    floating->duration = Number(c, "duration", 0.8f);
    floating->canvasGroup.Reset(group);

    GameObject* bar = CreateUIObject("Bar", root.get(), {300, 100});
    floating->bar.Reset(bar->GetComponent<RectTransform>());
    auto* text = CreateUIObject("Value", bar, {300, 100})->AddComponent<Text>();
    text->SetText(String(c, "text", ""));
    // Set before the outline, whose width is a share of it: the default 52 gives a rim of 3.12.
    text->fontSize = Number(c, "fontSize", 52);
    text->fontStyle = FontStyle::Bold;
    // Over the fight's many colours a dark rim keeps the word readable.
    text->outlineWidth = text->fontSize * 0.06f;
    text->raycastTarget = false;
    // White stands when the file names no colour. An empty string counts as no colour and is not
    // parsed, so only text that is present and unreadable gets logged.
    Color color = Color::White();
    if (std::string hex = String(c, "color", ""); !hex.empty() && !ParseHtmlColor(hex, color))
        Log::Error("{}: floating text '{}' has a colour that does not read: '{}'",
                   UIFeedbackLayout::kContentFile, name, hex);
    text->color = color;
    floating->valueText.Reset(text);
    return root;
}
}  // namespace

// With no controller nothing is created. Each call makes a new set of canvases and templates and
// points the controller's fields at them.
void UIFeedbackLayout::Build(UIController* ui) {
    if (!ui) return;
    // A file that gives no JSON becomes an empty object here, and a root that is not an object is
    // replaced by one below. Either way the rest runs unchanged on the built-in defaults.
    json content = Content::ReadJson(kContentFile).value_or(json::object());
    if (!content.is_object()) {
        Log::Error("{}: expected an object; using the built-in look", kContentFile);
        content = json::object();
    }

    Canvas* main =
        Canvas::Create("MainCanvas", static_cast<GameObject*>(nullptr), kMainCanvasOrder);
    ui->mainCanvas.Reset(main->GetGameObject());

    Canvas* block =
        Canvas::Create("BlockScreenCanvas", static_cast<GameObject*>(nullptr), kBlockScreenOrder);
    GameObject* blocker = Stretched("Blocker", block->GetGameObject());
    auto* blockerImage = blocker->AddComponent<Image>();
    blockerImage->SetSprite("blocker");
    // Alpha 0 keeps the full-screen image invisible even while the canvas is on.
    blockerImage->color = {1, 1, 1, 0};
    // The blocker starts switched off. The controller holds the canvas object itself, so
    // activating that object is what turns it on.
    block->GetGameObject()->SetActive(false);
    ui->blockScreenCanvas.Reset(block->GetGameObject());

    Canvas* feedback =
        Canvas::Create("FeedbackCanvas", static_cast<GameObject*>(nullptr), kFeedbackCanvasOrder);
    GameObject* feedbackRoot = feedback->GetGameObject();
    const json& bar = Section(content, "notificationBar");
    // The default must match the one in NotificationBar, as the start point is placed one bar
    // height above the top edge. With 120, a bar centred there has its lower edge 60 units above
    // the screen.
    float barHeight = Size(bar, "size", {960, 120}).y;
    ui->notificationParentUI.Reset(Stretched("NotificationParent", feedbackRoot)->GetTransform());
    ui->startNotificationBarTransform.Reset(
        TopPoint("StartNotificationBar", feedbackRoot, barHeight));
    // The file gives a positive distance below the top edge, while TopPoint counts upwards, hence
    // the minus: 260 becomes y = -260.
    ui->endNotificationBarTransform.Reset(
        TopPoint("EndNotificationBar", feedbackRoot, -Number(bar, "endBelowTop", 260)));
    ui->itemIconUISpawnCanvas.Reset(Stretched("ItemIconSpawnCanvas", feedbackRoot)->GetTransform());

    // Ownership of the built object moves into the controller, and the field keeps what
    // AdoptTemplate hands back.
    ui->notificationBarTemplate = ui->AdoptTemplate(NotificationBar(bar));
    ui->itemIconUITemplate = ui->AdoptTemplate(ItemIcon(Section(content, "itemIcon")));

    const json& texts = Section(content, "floatingTexts");
    // One name picks both the section and the object's name: "crit" reads floatingTexts.crit and
    // makes "critFloatingText".
    auto floating = [&](const char* name) {
        const GameObject* t = ui->AdoptTemplate(FloatingTextTemplate(name, Section(texts, name)));
        return t->GetComponent<FloatingText>();
    };
    ui->critFloatingTextTemplate = floating("crit");
    ui->dodgeFloatingTextTemplate = floating("dodge");
    ui->coinFloatingTextTemplate = floating("coin");
    ui->gemFloatingTextTemplate = floating("gem");
    ui->foodFloatingTextTemplate = floating("food");
    ui->reducedCooldownTimeFloatingTextTemplate = floating("reducedCooldownTime");
}

// Every call reads the file and adopts another template, so it pays to ask once and keep the
// pointer. A name with no section gives the built-in look, not null.
const FloatingText* UIFeedbackLayout::FloatingTextOf(UIController* ui, const std::string& name) {
    if (!ui) return nullptr;
    json content = Content::ReadJson(kContentFile).value_or(json::object());
    if (!content.is_object()) content = json::object();
    const GameObject* t = ui->AdoptTemplate(
        FloatingTextTemplate(name, Section(Section(content, "floatingTexts"), name.c_str())));
    return t ? t->GetComponent<FloatingText>() : nullptr;
}
