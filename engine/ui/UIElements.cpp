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
#include "engine/ui/Tracked.h"

namespace {
uint64_t g_stamp = 1;
uint64_t g_structure = 1;
int g_ownMoves = 0;

UINode* Kept(const GameObject* o) {
    GameObject::Attachment* kept = o->GetAttachment();
    return kept && typeid(*kept) == typeid(UINode) ? static_cast<UINode*>(kept) : nullptr;
}

UINode& NodeOf(const GameObject* o) {
    if (UINode* n = Kept(o)) return *n;
    auto made = std::make_unique<UINode>(o);
    UINode* n = made.get();
    o->SetAttachment(std::move(made));
    if (Transform* t = o->GetTransform()) t->SetOwnerNotified(true);
    return *n;
}

// Marks the layout dirty from the nearest walked object at or above `from` up to the first
// marked object above it: everything above a marked object is marked, but for objects the pass
// did not reach (inactive ones, which may stay marked under a parent it cleared) and objects
// marked again after the pass cleared what is above them. Both are the object a marking starts
// at, so the walk up goes on past that one whatever its mark.
void MarkUp(const GameObject* from) {
    bool first = true;
    for (const GameObject* o = from; o; o = o->Parent()) {
        UINode* n = Kept(o);
        if (!n) continue;
        if (n->layout.dirty && !first) return;
        n->layout.dirty = true;
        first = false;
    }
}

void ReadInto(UINode& e, const GameObject* o) {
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

const UIElementInfo& UIElements::Read(const GameObject* o) {
    return CurrentNode(o).info;
}

UINode& UIElements::CurrentNode(const GameObject* o) {
    UINode& n = NodeOf(o);
    if (n.generation != generation_ || n.componentsVersion != o->ComponentsVersion()) {
        ReadInto(n, o);
        n.generation = generation_;
        n.componentsVersion = o->ComponentsVersion();
    }
    return n;
}

// Freed with its object: lists that held the object are stale.
UINode::~UINode() {
    ++g_stamp;
    ++g_structure;
}

void UINode::OnObjectChanged(const GameObject&) {
    ++g_structure;
    UIElements::Touch(object);
}

void UINode::OnTransformChanged() {
    ++g_stamp;
    if (g_ownMoves == 0) MarkUp(object);
}

UILayoutState& UIElements::LayoutStateOf(const GameObject* o) {
    return NodeOf(o).layout;
}

void UIElements::Clear() {
    ++generation_;
    ++g_stamp;
    ++g_structure;
}

void UIElements::Touch(const GameObject* object) {
    if (!object) return;
    ++g_stamp;
    MarkUp(object);
}

void UIElements::MarkLayoutDirty(const GameObject* object) {
    if (object) MarkUp(object);
}

uint64_t UIElements::Stamp() {
    return g_stamp;
}

uint64_t UIElements::StructureStamp() {
    return g_structure;
}

UIElements::OwnMoves::OwnMoves() {
    ++g_ownMoves;
}

UIElements::OwnMoves::~OwnMoves() {
    --g_ownMoves;
}

void ui_detail::TouchOwner(const Component* owner) {
    if (!owner) return;
    // A rectangle's fields are what the layout writes by the thousand; any other field may
    // decide which children a group lays out (a layout element's "ignore layout").
    if (typeid(*owner) != typeid(RectTransform)) ++g_structure;
    if (GameObject* o = owner->GetGameObject()) UIElements::Touch(o);
}
