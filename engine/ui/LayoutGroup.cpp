#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElements.h"

namespace {
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Where the children's block sits in the free space: 0 at the left (or top), 1 at the right
// (or bottom).
float AlignFraction(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    if (axis == 0) return (i % 3) * 0.5f;
    return (i / 3) * 0.5f;
}

LayoutElement* ElementOf(const RectTransform* rect) {
    auto* e = UIElements::Of(rect->GetGameObject()).layoutElement;
    return e && e->Enabled() ? e : nullptr;
}

LayoutGroup* GroupOf(const GameObject* o) {
    auto* g = UIElements::Of(o).layoutGroup;
    return g && g->Enabled() ? g : nullptr;
}

// The rules of UILayout::MinSize, PreferredSize and FlexibleSize, from an element's layout
// components (null when it has none enabled): shared by the lookups of UILayout and by a
// group's kept children, whose components are known. `ownSize` gives the element's own size,
// asked for only when neither component answers.
float MinFrom(const LayoutElement* e, int axis) {
    if (e) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        if (v >= 0) return v;
    }
    return 0;
}

template <class OwnSize>
float PreferredFrom(const LayoutElement* e, const LayoutGroup* g, int axis, OwnSize ownSize) {
    if (e) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (v >= 0) return std::max(v, MinFrom(e, axis));
    }
    if (g) return g->PreferredSize(axis);
    return std::max(Along(ownSize(), axis), MinFrom(e, axis));
}

float FlexibleFrom(const LayoutElement* e, int axis) {
    if (e) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    return 0;
}

// The same for a kept child, in a parent of the given size.
float MinOf(const UILayoutChild& c, int axis) {
    return MinFrom(c.element, axis);
}

float PreferredOf(const UILayoutChild& c, int axis, Vector2 parentSize) {
    return PreferredFrom(c.element, c.group, axis,
                         [&] { return c.rect->LocalRectIn(parentSize).Size(); });
}

float FlexibleOf(const UILayoutChild& c, int axis) {
    return FlexibleFrom(c.element, axis);
}

// A child's anchors, size and pivot, read once, set along one axis or both and written back.
struct Placement {
    Vector2 amin, amax, delta, pivot;

    explicit Placement(const RectTransform* child)
        : amin(child->anchorMin),
          amax(child->anchorMax),
          delta(child->sizeDelta),
          pivot(child->pivot) {}
    // Anchors the child to its parent's top-left corner along `axis` with the given size and
    // works out its anchored position there.
    void Along(int axis, float pos, float size, Vector2& anchored) {
        if (axis == 0) {
            amin.x = amax.x = 0;
            delta.x = size;
            anchored.x = pos + size * pivot.x;
        } else {
            amin.y = amax.y = 1;
            delta.y = size;
            anchored.y = -pos - size * (1 - pivot.y);
        }
    }
    // The child's size in a parent of the given size, as RectTransform::LocalRectIn has it.
    Vector2 SizeIn(Vector2 parentSize) const {
        return {parentSize.x * (amax.x - amin.x) + delta.x,
                parentSize.y * (amax.y - amin.y) + delta.y};
    }
    void WriteTo(RectTransform* child) const {
        child->anchorMin = amin;
        child->anchorMax = amax;
        child->sizeDelta = delta;
    }
};

void PlaceAlongAxis(RectTransform* child, int axis, float pos, float size, Vector2& anchored) {
    Placement p(child);
    p.Along(axis, pos, size, anchored);
    p.WriteTo(child);
}

// The size of a group's own rectangle, which its children's rectangles are fractions of.
Vector2 OwnSize(const GameObject* o) {
    RectTransform* rect = UIElements::Of(o).rect;
    return rect ? rect->LocalRect().Size() : Vector2{};
}

float PaddingStart(const RectOffset& p, int axis) {
    return axis == 0 ? p.left : p.top;
}
float PaddingTotal(const RectOffset& p, int axis) {
    return axis == 0 ? p.Horizontal() : p.Vertical();
}
}  // namespace

namespace {
// UILayout::LayoutChildren with their components, kept with the group's object until the
// structure stamp changes (a pass asks for a column's children several times: its preferred
// width and height, its own arrangement). Arranging writes rectangles and Transforms only, which
// leave the stamp as it is, so a group may walk its kept list while it arranges.
const std::vector<UILayoutChild>& KeptLayoutChildren(const GameObject* group) {
    UINode& node = UIElements::CurrentNode(group);
    if (node.layoutChildrenStamp != UIElements::StructureStamp()) {
        node.layoutChildren.clear();
        for (RectTransform* rect : UILayout::LayoutChildren(group)) {
            UINode& child = UIElements::CurrentNode(rect->GetGameObject());
            LayoutElement* e = child.info.layoutElement;
            LayoutGroup* g = child.info.layoutGroup;
            node.layoutChildren.push_back(
                {rect, &child, e && e->Enabled() ? e : nullptr, g && g->Enabled() ? g : nullptr});
        }
        node.layoutChildrenStamp = UIElements::StructureStamp();
    }
    return node.layoutChildren;
}

// Scratch for arranging (groups never arrange inside another's arrangement: they only ask for
// sizes), kept so that a pass allocates nothing.
struct ArrangeScratch {
    std::vector<float> sizes, mins, flex, slots;
};
ArrangeScratch& Scratch() {
    static ArrangeScratch s;
    return s;
}

// Asks for the memory of the children a loop comes to a few steps later (their objects lie
// far apart): the parts of a rectangle the layout reads (its fields, past the component's own
// members) and the first two lines of the node.
void PrefetchRect(const RectTransform* r) {
    const char* c = reinterpret_cast<const char*>(r);
    for (size_t off = sizeof(Component); off < sizeof(RectTransform); off += 64)
        __builtin_prefetch(c + off);
    __builtin_prefetch(c + sizeof(RectTransform) - 1);
}
void PrefetchChild(const UILayoutChild& c) {
    PrefetchRect(c.rect);
    __builtin_prefetch(c.node);
    __builtin_prefetch(reinterpret_cast<const char*>(c.node) + 64);
}
}  // namespace

std::vector<RectTransform*> UILayout::LayoutChildren(const GameObject* group) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < group->ChildCount(); ++i) {
        GameObject* c = group->Child(i);
        if (!c->ActiveSelf() || c->IsPendingDestroy()) continue;
        const UIElementInfo& info = UIElements::Of(c);
        if (!info.rect) continue;
        if (LayoutElement* e = info.layoutElement; e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(info.rect);
    }
    return out;
}

float UILayout::MinSize(const RectTransform* rect, int axis) {
    return MinFrom(ElementOf(rect), axis);
}

float UILayout::PreferredSize(const RectTransform* rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    return PreferredFrom(e, GroupOf(rect->GetGameObject()), axis,
                         [rect] { return rect->LocalRect().Size(); });
}

float UILayout::FlexibleSize(const RectTransform* rect, int axis) {
    return FlexibleFrom(ElementOf(rect), axis);
}

void UILayout::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vector2 anchored = child->AnchoredPosition();
    PlaceAlongAxis(child, axis, pos, size, anchored);
    child->SetAnchoredPosition(anchored);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const {
    const auto& children = KeptLayoutChildren(GetGameObject());
    int main = IsVertical() ? 1 : 0;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float total = 0;
    const Vector2 own = children.empty() ? Vector2{} : OwnSize(GetGameObject());
    for (size_t i = 0; i < children.size(); ++i) {
        const UILayoutChild& c = children[i];
        if (i + 6 < children.size()) PrefetchRect(children[i + 6].rect);
        float s =
            control ? PreferredOf(c, axis, own) : Along(c.rect->LocalRectIn(own).Size(), axis);
        total = axis == main ? total + s : std::max(total, s);
    }
    if (axis == main && children.size() > 1) total += spacing * (children.size() - 1);
    return total + PaddingTotal(padding, axis);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<UILayoutChild>& children = KeptLayoutChildren(GetGameObject());
    const size_t n = children.size();
    if (n == 0) return;
    const bool reverse = reverseArrangement;
    auto child = [&](size_t i) -> const UILayoutChild& {
        return children[reverse ? n - 1 - i : i];
    };
    // The children's rectangles hang from this one, which arranging them does not change.
    const Rect selfRect = self->LocalRect();
    const Vector2 size = selfRect.Size();
    int main = IsVertical() ? 1 : 0, cross = 1 - main;
    bool controlMain = main == 0 ? childControlWidth : childControlHeight;
    bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
    bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;

    // Main axis: preferred sizes, then the space left over shared by flexibility (or taken
    // from the children down to their minimum when there is too little).
    ArrangeScratch& scratch = Scratch();
    std::vector<float>& sizes = scratch.sizes;
    std::vector<float>& mins = scratch.mins;
    std::vector<float>& flex = scratch.flex;
    std::vector<float>& slots = scratch.slots;
    sizes.resize(n);
    mins.resize(n);
    flex.resize(n);
    float total = spacing * (n - 1), flexTotal = 0, shrinkable = 0;
    for (size_t i = 0; i < n; ++i) {
        const UILayoutChild& c = child(i);
        if (i + 6 < n) PrefetchRect(child(i + 6).rect);
        sizes[i] = controlMain ? PreferredOf(c, main, size)
                               : Along(c.rect->LocalRectIn(size).Size(), main);
        mins[i] = controlMain ? MinOf(c, main) : sizes[i];
        flex[i] = controlMain ? FlexibleOf(c, main) : 0;
        if (expandMain) flex[i] = std::max(flex[i], 1.0f);
        total += sizes[i];
        flexTotal += flex[i];
        shrinkable += sizes[i] - mins[i];
    }
    float inner = Along(size, main) - PaddingTotal(padding, main);
    float surplus = inner - total;
    slots = sizes;
    float offset = 0;
    if (surplus > 0 && flexTotal > 0) {
        for (size_t i = 0; i < n; ++i) {
            slots[i] = sizes[i] + surplus * flex[i] / flexTotal;
            if (controlMain) sizes[i] = slots[i];
        }
    } else if (surplus < 0 && controlMain && shrinkable > 0) {
        float k = std::min(1.0f, -surplus / shrinkable);
        for (size_t i = 0; i < n; ++i) slots[i] = sizes[i] = sizes[i] - (sizes[i] - mins[i]) * k;
    } else if (surplus > 0) {
        offset = surplus * AlignFraction(childAlignment, main);
    }
    float pos = PaddingStart(padding, main) + offset;
    float innerCross = Along(size, cross) - PaddingTotal(padding, cross);
    UIElements::PlacingChildren placing(GetGameObject());
    for (size_t i = 0; i < n; ++i) {
        const UILayoutChild& c = child(i);
        if (i + 6 < n) PrefetchChild(child(i + 6));
        placing.Next(c.rect, c.node);
        // Both axes are placed before the one write of the Transform: what is read in between
        // (the child's sizes) comes from the rectangle's fields, not from where it stands.
        Vector2 anchored = c.rect->AnchoredPositionIn(selfRect);
        Placement placed(c.rect);
        float inSlot = (slots[i] - sizes[i]) * AlignFraction(childAlignment, main);
        placed.Along(main, pos + inSlot, sizes[i], anchored);
        pos += slots[i] + spacing;
        // A child with a group of its own works out what it asks for across from its rectangle
        // as placed along: written first. Anything else asks from its fields across, which
        // placing it along leaves as they are, and is written once.
        if (c.group) placed.WriteTo(c.rect);

        float s = Along(placed.SizeIn(size), cross);
        if (controlCross) {
            // What the child asks for counts only when it is not stretched across (for a column
            // of a row, asking means adding up its rows).
            bool fill = expandCross || FlexibleOf(c, cross) > 0;
            s = std::max(MinOf(c, cross),
                         fill ? innerCross : std::min(PreferredOf(c, cross, size), innerCross));
        }
        float crossOffset = (innerCross - s) * AlignFraction(childAlignment, cross);
        placed.Along(cross, PaddingStart(padding, cross) + crossOffset, s, anchored);
        placed.WriteTo(c.rect);
        c.rect->SetAnchoredPositionIn(anchored, selfRect);
    }
}

void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 1;
    if (count <= 0) return;
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    int k = std::max(1, constraintCount.Get());
    if (constraint == Constraint::FixedColumnCount) {
        columns = k;
        rows = ceilDiv(count, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = k;
        columns = ceilDiv(count, rows);
    } else {
        auto* self = GetComponent<RectTransform>();
        Vector2 size = self ? self->LocalRect().Size() : Vector2{};
        if (startAxis == Axis::Horizontal) {
            float w = size.x - padding->Horizontal();
            columns = std::max(1, static_cast<int>(std::floor((w + spacing->x + 0.001f) /
                                                              (cellSize->x + spacing->x))));
            rows = ceilDiv(count, columns);
        } else {
            float h = size.y - padding->Vertical();
            rows = std::max(1, static_cast<int>(std::floor((h + spacing->y + 0.001f) /
                                                           (cellSize->y + spacing->y))));
            columns = ceilDiv(count, rows);
        }
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(KeptLayoutChildren(GetGameObject()).size());
    int columns = 1, rows = 1;
    if (constraint == Constraint::Flexible && axis == 0 && startAxis == Axis::Horizontal) {
        // Unconstrained, a grid would rather be square.
        columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    } else {
        GridShape(n, columns, rows);
    }
    if (axis == 0)
        return padding->Horizontal() + columns * cellSize->x + (columns - 1) * spacing->x;
    return padding->Vertical() + rows * cellSize->y + (rows - 1) * spacing->y;
}

void GridLayoutGroup::Arrange() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<UILayoutChild>& children = KeptLayoutChildren(GetGameObject());
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    GridShape(n, columns, rows);
    int usedColumns = startAxis == Axis::Horizontal ? std::min(columns, n) : columns;
    int usedRows = startAxis == Axis::Vertical ? std::min(rows, n) : rows;
    Vector2 block{usedColumns * cellSize->x + (usedColumns - 1) * spacing->x,
                  usedRows * cellSize->y + (usedRows - 1) * spacing->y};
    const Rect selfRect = self->LocalRect();
    const Vector2 size = selfRect.Size();
    float offX = (size.x - padding->Horizontal() - block.x) * AlignFraction(childAlignment, 0);
    float offY = (size.y - padding->Vertical() - block.y) * AlignFraction(childAlignment, 1);
    UIElements::PlacingChildren placing(GetGameObject());
    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
        int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
        if (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
            col = usedColumns - 1 - col;
        if (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight)
            row = usedRows - 1 - row;
        RectTransform* c = children[i].rect;
        placing.Next(c, children[i].node);
        Vector2 anchored = c->AnchoredPositionIn(selfRect);
        Placement placed(c);
        placed.Along(0, padding->left + offX + col * (cellSize->x + spacing->x), cellSize->x,
                     anchored);
        placed.Along(1, padding->top + offY + row * (cellSize->y + spacing->y), cellSize->y,
                     anchored);
        placed.WriteTo(c);
        c->SetAnchoredPositionIn(anchored, selfRect);
    }
}

namespace {
void LayoutNode(UINode& node, const Rect* parentRect);

// Lays out `o` and the tree under it. `parentRect` is the parent's rectangle, as it stands once
// the parent is laid out (null for the tree's root and under an object that is not a UI object),
// so that no element asks up the tree for its parent's size again.
void LayoutObject(GameObject* o, const Rect* parentRect) {
    if (!o->ActiveSelf() || o->IsPendingDestroy()) return;
    LayoutNode(UIElements::CurrentNode(o), parentRect);
}

// The same for an object that is active and not being destroyed, its node's reading current.
void LayoutNode(UINode& node, const Rect* parentRect) {
    // Nothing it depends on changed since it was laid out in this same rectangle (not its own
    // fields, components, children or anything below them): laying it out again would write
    // what is there already.
    UILayoutState& state = node.layout;
    const bool sameParent =
        parentRect ? state.hadParentRect && state.parentRect == *parentRect : !state.hadParentRect;
    if (!state.dirty && sameParent) return;
    // Cleared before the work: whatever the work below changes marks it again, and the next
    // pass lays it out again, as it would every element.
    state.dirty = false;
    state.hadParentRect = parentRect != nullptr;
    if (parentRect) state.parentRect = *parentRect;
    auto* o = const_cast<GameObject*>(node.object);
    const UIElementInfo& info = node.info;
    RectTransform* rt = info.rect;
    LayoutGroup* group =
        info.layoutGroup && info.layoutGroup->Enabled() ? info.layoutGroup : nullptr;
    if (rt) {
        parentRect ? rt->SyncIn(*parentRect) : rt->Sync();
        if (ContentSizeFitter* fit = info.fitter; fit && fit->Enabled()) {
            for (int axis = 0; axis < 2; ++axis) {
                auto mode = axis == 0 ? fit->horizontalFit : fit->verticalFit;
                if (mode != ContentSizeFitter::FitMode::PreferredSize) continue;
                float pref = group ? group->PreferredSize(axis) : UILayout::PreferredSize(rt, axis);
                rt->SetSizeWithCurrentAnchors(axis, pref);
            }
            parentRect ? rt->SyncIn(*parentRect) : rt->Sync();
        }
        if (group) group->Arrange();
    }
    RectTransform* own = rt;
    if (!info.canvasElements.empty()) {
        // Taken first: an update may add components to the object (and so change `info`).
        std::vector<Ref<Behaviour>> elements;
        for (auto& [element, behaviour] : info.canvasElements)
            if (behaviour->Enabled()) elements.emplace_back(behaviour);
        for (auto& r : elements)
            if (Behaviour* b = r.Get()) dynamic_cast<ICanvasElement*>(b)->OnCanvasUpdate();
        // These refresh from state of their own (a slider's value, a scroll view's content)
        // every pass.
        if (!elements.empty()) UIElements::MarkLayoutDirty(o);
        // Read again: the updates may have changed the object's components.
        own = UIElements::Of(o).rect;
    }
    const uint64_t stamp = UIElements::StructureStamp();
    if (state.childrenStamp != stamp) {
        state.children.clear();
        for (size_t i = 0; i < o->ChildCount(); ++i) {
            GameObject* c = o->Child(i);
            if (c->ActiveSelf() && !c->IsPendingDestroy())
                state.children.push_back({&UIElements::CurrentNode(c), i});
        }
        state.childrenStamp = stamp;
    }
    if (state.children.empty()) return;
    Rect mine;
    if (own) mine = parentRect ? own->LocalRectIn(parentRect->Size()) : own->LocalRect();
    const Rect* childParent = own ? &mine : nullptr;
    for (size_t k = 0; k < state.children.size(); ++k) {
        if (UIElements::StructureStamp() != stamp) {
            // Laying out the children before changed the tree (an update added or removed
            // something): the rest is found as a walk of the objects finds it.
            const size_t next = k == 0 ? 0 : state.children[k - 1].index + 1;
            for (size_t i = next; i < o->ChildCount(); ++i) LayoutObject(o->Child(i), childParent);
            return;
        }
        LayoutNode(*state.children[k].node, childParent);
    }
}
}  // namespace

void UILayout::LayoutTree(GameObject* root) {
    if (!root) return;
    // A layer's root may hang in another element (a canvas sorting itself): its rectangle is
    // that element's.
    RectTransform* rt = UIElements::Of(root).rect;
    RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent) return LayoutObject(root, nullptr);
    const Rect parentRect = parent->LocalRect();
    LayoutObject(root, &parentRect);
}
