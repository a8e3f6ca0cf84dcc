// A screen's counter of one item: the icon that flying icons aim at and the amount.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Text.h"

class Item;

class ItemQuantityBar : public CoreBehaviour {
public:
    Item* item = nullptr;
    // What flying icons of the item fly to.
    Ref<GameObject> icon;
    Ref<Text> quantityText;

    // Writes the quantity in the short format ("12.3K"): as the parameter "x" of a localized
    // text that takes parameters, else as the plain text.
    void UpdateText();

    // The bars shown now, in the order they were shown.
    static std::vector<ItemQuantityBar*> ShownBars();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

// Writes a quantity into a label the way the counters do.
void WriteQuantityText(Text* text, int64_t quantity);
