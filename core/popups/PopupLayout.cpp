/*
 * Assembles the common frame of big and mini popup templates. The Make functions in the header
 * work in three steps: a root stretched over its parent, the popup component of the requested
 * class, then the Finish step, which builds the visuals and wires them to that component. The
 * returned parts let each popup add its own content before the template is handed over.
 */
#include "core/popups/PopupLayout.h"

#include "core/popups/PopupCloseButton.h"
#include "core/popups/PopupController.h"
#include "core/widgets/ButtonPress.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
std::unique_ptr<GameObject> StretchedTemplate(const std::string& name) {
    auto root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<CanvasGroup>();
    return root;
}

// Labels ignore raycasts, so a touch on a button's text is left to the button.
Text* AddText(GameObject* parent, const char* name, Vector2 size, Vector2 position,
              const std::string& term, float fontSize) {
    auto* text = CreateUIObject(name, parent, size, position)->AddComponent<Text>();
    text->SetTerm(term);
    text->useParameters = true;
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
}
}  // namespace

void PopupLayout::CreatePopupCanvas(PopupController* controller) {
    if (!controller) return;
    Canvas* canvas = Canvas::Create("PopupCanvas", controller->GetGameObject(), kPopupCanvasOrder);
    controller->popupCanvas.Reset(canvas->GetTransform());
}

// The root is made apart from the rest because the caller must add its popup class before
// FinishBig can run.
PopupLayout::BigParts PopupLayout::BigRoot(const std::string& name) {
    BigParts parts;
    parts.root = StretchedTemplate(name);
    return parts;
}

// Needs `parts.popup` to be set, as the animator and the backdrop are stored on it.
void PopupLayout::FinishBig(BigParts& parts, const std::string& titleTerm, Vector2 panelSize) {
    GameObject* root = parts.root.get();
    auto* animator = root->AddComponent<Animator>();
    PopupAnimation::AddBigPopupStates(animator);
    parts.popup->animator.Reset(animator);

    parts.background = CreateUIObject("Background", root);
    parts.background->GetComponent<RectTransform>()->Stretch();
    parts.background->AddComponent<Image>()->SetSprite("backdrop");
    parts.popup->background.Reset(parts.background);

    parts.panel = CreateUIObject("Panel", root, panelSize);
    parts.panel->AddComponent<Image>()->SetSprite("popup_panel");
    // With the default 900 by 1100 panel the header is centred at y = 480 and spans 410 to 550,
    // flush with the panel's top edge.
    GameObject* header =
        CreateUIObject("Header", parts.panel, {panelSize.x, 140}, {0, panelSize.y / 2 - 70});
    header->AddComponent<Image>()->SetSprite("popup_header");
    // A 900 wide panel gives a 660 wide title, which leaves 120 on each side and keeps it clear of
    // the close button.
    parts.title = AddText(header, "Title", {panelSize.x - 240, 120}, {}, titleTerm, 56);

    // On the default panel the centre is at (390, 490), so the 110 wide button ends 5 units inside
    // the right and top edges.
    GameObject* close = CreateUIObject("CloseButton", parts.panel, {110, 110},
                                       {panelSize.x / 2 - 60, panelSize.y / 2 - 60});
    close->AddComponent<Image>()->SetSprite("button_close");
    parts.closeButton = close->AddComponent<Button>();
    close->AddComponent<ButtonPress>()->button.Reset(parts.closeButton);
    // This component looks for a Button on its own object when it is created, so the Button is
    // added before it.
    close->AddComponent<PopupCloseButton>();
    AddText(close, "Label", {110, 110}, {}, "", 56)->SetText("X");
}

PopupLayout::MiniParts PopupLayout::MiniRoot(const std::string& name) {
    MiniParts parts;
    parts.root = StretchedTemplate(name);
    return parts;
}

// Like FinishBig, this needs `parts.popup` to be set already.
void PopupLayout::FinishMini(MiniParts& parts, const std::string& textTerm, Vector2 position,
                             Vector2 panelSize) {
    GameObject* root = parts.root.get();
    // A tip lets touches through: the tap that closes it also reaches what is under it.
    root->GetComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* animator = root->AddComponent<Animator>();
    PopupAnimation::AddMiniPopupStates(animator);
    parts.popup->animator.Reset(animator);
    parts.panel = CreateUIObject("Panel", root, panelSize, position);
    parts.panel->AddComponent<Image>()->SetSprite("mini_popup_panel");
    // The text is inset by 20 on each side: the default 520 by 240 panel gives it 480 by 200.
    parts.text =
        AddText(parts.panel, "Text", {panelSize.x - 40, panelSize.y - 40}, {}, textTerm, 40);
}
