/*
 * Builds the purchase sheet from UI objects and passes the player's choice to one callback. Show
 * creates the canvas, stores the callback in the sheet component on its root, and wires both
 * buttons to Answer. Answer destroys that root, taking the backdrop and panel with it, and then
 * reports the choice. Tests can reach the same path through Open and Answer without a click.
 */
#include "platform/store/StoreSheet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/store/IStore.h"

namespace {
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 size,
               Vector2 position, float fontSize) {
    GameObject* o = CreateUIObject(name, parent, size, position);
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

Button* AddButton(GameObject* parent, const std::string& name, const std::string& caption,
                  Vector2 position, const std::string& sprite) {
    GameObject* o = CreateUIObject(name, parent, {340, 120}, position);
    o->AddComponent<Image>()->SetSprite(sprite);
    auto* button = o->AddComponent<Button>();
    // The label gets the same size as the button, so the two sizes must change together.
    AddLabel(o, "Label", caption, {340, 120}, {}, 44);
    return button;
}
}  // namespace

StoreSheet* StoreSheet::Show(const StoreProduct& product, std::function<void(bool)> answered) {
    Canvas* canvas = Canvas::Create("StoreSheet", static_cast<GameObject*>(nullptr), kSortingOrder);
    GameObject* root = canvas->GetGameObject();
    auto* sheet = root->AddComponent<StoreSheet>();
    sheet->answered_ = std::move(answered);
    // The dimmed backdrop takes every touch meant for the game under it.
    GameObject* dim = CreateUIObject("StoreSheetBackdrop", root);
    dim->GetComponent<RectTransform>()->Stretch();
    auto* shade = dim->AddComponent<Image>();
    shade->SetSprite("white");
    shade->color = {0, 0, 0, 0.6f};
    GameObject* panel = CreateUIObject("StoreSheetPanel", root, {1000, 640}, {0, -560});
    panel->AddComponent<Image>()->SetSprite("panel");
    AddLabel(panel, "StoreSheetTitle", "Test purchase", {900, 80}, {0, 240}, 48);
    AddLabel(panel, "StoreSheetProduct", product.title, {900, 80}, {0, 130}, 52);
    AddLabel(panel, "StoreSheetPrice", product.price, {900, 70}, {0, 40}, 46);
    AddLabel(panel, "StoreSheetNote", "No money is charged: the local store stands in.", {900, 60},
             {0, -40}, 30);
    // The buttons hold a Ref instead of a raw pointer, so a click that arrives once the sheet is
    // gone finds null and does nothing.
    Ref<StoreSheet> self(sheet);
    // Each button is 340 wide and the two positions lie 400 apart, which leaves a gap of 60.
    AddButton(panel, "StoreSheetCancelButton", "Cancel", {-200, -200}, "button_gray")
        ->onClick.Add([self] {
            if (StoreSheet* live = self.Get()) live->Answer(false);
        });
    AddButton(panel, "StoreSheetBuyButton", "Buy", {200, -200}, "button_green")
        ->onClick.Add([self] {
            if (StoreSheet* live = self.Get()) live->Answer(true);
        });
    return sheet;
}

StoreSheet* StoreSheet::Open() {
    return FindObjectOfType<StoreSheet>();
}

void StoreSheet::Answer(bool buy) {
    // The callback is taken out before anything else, and the member is emptied explicitly because
    // a moved-from std::function has no specified content. A second Answer then finds nothing to
    // call, which keeps the answer to exactly one. The local copy also outlives the sheet's
    // destruction.
    auto answered = std::move(answered_);
    answered_ = {};
    Destroy(GetGameObject());
    if (answered) answered(buy);
}
