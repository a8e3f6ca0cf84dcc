#include "engine/ui/UIElements.h"

#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace {
// Kept with each object (its attachment), so a walk over thousands of elements reads it with
// no lookup.
struct Entry : GameObject::Attachment {
    UIElementInfo info;
    // The object's components version the info was read at, and the generation of Clear().
    uint64_t componentsVersion = 0;
    uint64_t generation = 0;
};

// Clear() makes every kept entry stale at once.
uint64_t& Generation() {
    static uint64_t generation = 1;
    return generation;
}

void Read(Entry& e, const GameObject* o) {
    e.info = UIElementInfo{};
    for (auto& c : o->Components()) {
        Component* raw = c.get();
        UIElementInfo& i = e.info;
        if (auto* rt = dynamic_cast<RectTransform*>(raw)) {
            if (!i.rect) i.rect = rt;
            continue;
        }
        if (auto* g = dynamic_cast<CanvasGroup*>(raw)) i.groups.push_back(g);
        if (auto* m = dynamic_cast<RectMask2D*>(raw); m && !i.mask) i.mask = m;
        if (auto* cv = dynamic_cast<Canvas*>(raw); cv && !i.canvas) i.canvas = cv;
        if (auto* g = dynamic_cast<Graphic*>(raw)) i.graphics.push_back(g);
        if (auto* l = dynamic_cast<LayoutGroup*>(raw); l && !i.layoutGroup) i.layoutGroup = l;
        if (auto* l = dynamic_cast<LayoutElement*>(raw); l && !i.layoutElement) i.layoutElement = l;
        if (auto* f = dynamic_cast<ContentSizeFitter*>(raw); f && !i.fitter) i.fitter = f;
        if (auto* s = dynamic_cast<Slider*>(raw); s && !i.slider) i.slider = s;
        if (auto* ce = dynamic_cast<ICanvasElement*>(raw))
            if (auto* b = dynamic_cast<Behaviour*>(raw)) i.canvasElements.emplace_back(ce, b);
    }
}
}  // namespace

const UIElementInfo& UIElements::Of(const GameObject* o) {
    GameObject::Attachment* kept = o->GetAttachment();
    auto* e = kept && typeid(*kept) == typeid(Entry) ? static_cast<Entry*>(kept) : nullptr;
    if (!e) {
        auto made = std::make_unique<Entry>();
        e = made.get();
        o->SetAttachment(std::move(made));
    }
    if (e->generation != Generation() || e->componentsVersion != o->ComponentsVersion()) {
        Read(*e, o);
        e->generation = Generation();
        e->componentsVersion = o->ComponentsVersion();
    }
    return e->info;
}

void UIElements::Clear() {
    ++Generation();
}
