/*
 * Keeps a static list of the enabled bars, which enable and disable maintain and ShownBars
 * filters; the amounts go through WriteQuantityText, which other labels can share.
 */
#include "core/ui/ItemQuantityBar.h"

#include <algorithm>

#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "progression/items/Item.h"

namespace {
// A function-local static is built at its first use, so it does not depend on the order of static
// initialization.
std::vector<Ref<ItemQuantityBar>>& Shown() {
    static std::vector<Ref<ItemQuantityBar>> shown;
    return shown;
}
}  // namespace

void WriteQuantityText(Text* text, int64_t quantity) {
    if (!text) return;
    std::string value = Utilities::ConvertNumber(static_cast<double>(quantity));
    if (!text->term.empty() && text->useParameters)
        Utilities::SetLocalizedParameterValue(text, "x", value);
    else
        text->SetText(value);
}

void ItemQuantityBar::UpdateText() {
    if (!item) return;
    WriteQuantityText(quantityText.Get(), item->Quantity());
}

void ItemQuantityBar::OnActivated() {
    Shown().emplace_back(this);
    UpdateText();
}

void ItemQuantityBar::OnDeactivated() {
    auto& shown = Shown();
    // Refs whose bar is gone are dropped in the same pass.
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [this](const Ref<ItemQuantityBar>& b) { return !b || b == this; }),
                shown.end());
}

std::vector<ItemQuantityBar*> ItemQuantityBar::ShownBars() {
    std::vector<ItemQuantityBar*> out;
    for (auto& r : Shown())
        if (ItemQuantityBar* b = r.Get(); b && b->IsActiveAndEnabled()) out.push_back(b);
    return out;
}
