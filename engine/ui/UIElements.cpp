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

UIElements::PlacingChildren* g_placing = nullptr;

// Marks the layout dirty from `from` up to the first marked object at or above it.
void MarkUpFrom(const GameObject* from) {
    for (const GameObject* o = from; o; o = o->Parent()) {
        UINode* n = Kept(o);
        if (!n) continue;
        if (n->layout.dirty) return;
        n->layout.dirty = true;
    }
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

namespace {
// Free blocks of UINode size, taken from chunks that are never returned (the nodes of one
// screen are made again when it is built again).
struct NodePool {
    // On cache-line boundaries, so that a node's first fields share as few lines as can be.
    union alignas(64) Block {
        Block* next;
        alignas(UINode) unsigned char bytes[sizeof(UINode)];
    };
    static constexpr size_t kChunk = 256;
    Block* free = nullptr;
    std::vector<std::unique_ptr<Block[]>> chunks;

    void* Take() {
        if (!free) {
            chunks.push_back(std::make_unique<Block[]>(kChunk));
            Block* chunk = chunks.back().get();
            // Handed out first to last.
            for (size_t i = kChunk; i-- > 0;) {
                chunk[i].next = free;
                free = &chunk[i];
            }
        }
        Block* b = free;
        free = b->next;
        return b;
    }
    void Give(void* p) {
        auto* b = static_cast<Block*>(p);
        b->next = free;
        free = b;
    }
};
NodePool& Pool() {
    static NodePool* pool = new NodePool;  // outlives every object freed at exit
    return *pool;
}
}  // namespace

void* UINode::operator new(size_t size) {
    if (size != sizeof(UINode)) return ::operator new(size);
    return Pool().Take();
}

void UINode::operator delete(void* p, size_t size) {
    if (size != sizeof(UINode)) return ::operator delete(p);
    Pool().Give(p);
}

// Freed with its object: lists that held the object are stale.
UINode::~UINode() {
    ++g_stamp;
    ++UIElements::structure_;
}

void UINode::OnObjectChanged(const GameObject&) {
    ++UIElements::structure_;
    UIElements::Touch(object);
}

void UINode::OnTransformChanged() {
    ++g_stamp;
    if (g_ownMoves != 0) return;
    // Moved other than by its rectangle: the next sync reads where it stands.
    if (RectTransform* rect = UIElements::Of(object).rect) rect->OnTransformMoved();
    MarkUp(object);
}

bool UIElements::Watches(const GameObject* o) {
    return Kept(o) != nullptr;
}

UILayoutState& UIElements::LayoutStateOf(const GameObject* o) {
    return NodeOf(o).layout;
}

void UIElements::Clear() {
    ++generation_;
    ++g_stamp;
    ++UIElements::structure_;
}

void UIElements::Touch(const GameObject* object) {
    if (!object) return;
    ++g_stamp;
    MarkUp(object);
}

UIElements::PlacingChildren::PlacingChildren(const GameObject* group)
    : group_(group), outer_(g_placing) {
    g_placing = this;
}

UIElements::PlacingChildren::~PlacingChildren() {
    g_placing = outer_;
}

void UIElements::MarkLayoutDirty(const GameObject* object) {
    if (object) MarkUp(object);
}

uint64_t UIElements::Stamp() {
    return g_stamp;
}

UIElements::OwnMoves::OwnMoves() {
    ++g_ownMoves;
}

UIElements::OwnMoves::~OwnMoves() {
    --g_ownMoves;
}

void ui_detail::TouchOwner(const Component* owner) {
    if (!owner) return;
    if (g_placing && owner == g_placing->rect_) {
        // What Touch does for the child, from what the group knows: the child, then its parent
        // (the group) and up.
        ++g_stamp;
        g_placing->node_->layout.dirty = true;
        if (!g_placing->groupMarked_) MarkUpFrom(g_placing->group_);
        g_placing->groupMarked_ = true;
        return;
    }
    // A rectangle's fields are what the layout writes by the thousand; any other field may
    // decide which children a group lays out (a layout element's "ignore layout").
    if (typeid(*owner) != typeid(RectTransform)) ++UIElements::structure_;
    if (GameObject* o = owner->GetGameObject()) UIElements::Touch(o);
}
