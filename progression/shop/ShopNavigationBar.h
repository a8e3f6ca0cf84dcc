// The shop's tab bar: a highlight that slides to the chosen tab and panels that slide in from
// the side of the move, 0.3 s on unscaled time; the tabs take no press while the highlight moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

struct ShopNavigationElement {
    std::string elementNameLocalizedString;
    // The tab; it carries the tab's button.
    Ref<RectTransform> elementRectTransform;
    Ref<GameObject> panel;
};

class ShopNavigationBar : public CoreBehaviour {
public:
    static constexpr float kSlideSeconds = 0.3f;

    int32_t currentId = 0;
    Ref<RectTransform> handleObject;
    Ref<Text> handleText;
    Ref<Text> titleText;
    std::vector<ShopNavigationElement> shopNavigationElements;

    void OnChangePanel(int id);
    // The highlight is on its way: the tabs are off.
    bool Sliding() const { return sliding_; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void SetTexts(int id);
    void SetTabsInteractable(bool on);
    bool sliding_ = false;
};
