/*
 * Builds the popup's template from the shared big-popup layout, puts an icon and a message on its
 * panel, and hands it to the popup controller.
 */
#include "core/popups/AdNotReadyYetPopup.h"

#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void AdNotReadyYetPopup::Register(PopupController* popups) {
    if (!popups) return;
    auto parts = PopupLayout::MakeBigPopup<AdNotReadyYetPopup>("AdNotReadyYetPopup",
                                                               "Ads/NotReadyTitle", {860, 640});
    GameObject* icon = CreateUIObject("Icon", parts.panel, {150, 150}, {0, 110});
    icon->AddComponent<Image>()->SetSprite("icon_ad");
    auto* text = CreateUIObject("Text", parts.panel, {760, 200}, {0, -110})->AddComponent<Text>();
    text->SetTerm("Ads/NotReadyText");
    text->fontSize = 44;
    text->raycastTarget = false;
    // The adopted root belongs to the controller from here on; the field holds a plain pointer
    // into it.
    popups->adNotReadyYetPopup.Set(
        popups->AdoptTemplate<AdNotReadyYetPopup>(std::move(parts.root)));
}
