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
    // The components the info was read from, by identity: any change reads them again.
    std::vector<uint64_t> ids;
    UIElementInfo info;
    uint64_t generation = 0;
};

// Clear() makes every kept entry stale at once.
uint64_t& Generation() {
    static uint64_t generation = 1;
    return generation;
}

bool Matches(const Entry& e, const GameObject* o) {
    const auto& comps = o->Components();
    if (comps.size() != e.ids.size()) return false;
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->InstanceId() != e.ids[i]) return false;
    return true;
}

void Read(Entry& e, const GameObject* o) {
    e.ids.clear();
    e.info = UIElementInfo{};
    for (auto& c : o->Components()) {
        Component* raw = c.get();
        e.ids.push_back(raw->InstanceId());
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
    if (e->generation != Generation() || e->ids.empty() || !Matches(*e, o)) {
        Read(*e, o);
        e->generation = Generation();
    }
    return e->info;
}

void UIElements::Clear() {
    ++Generation();
}
