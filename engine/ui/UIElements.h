// What the per-frame UI passes (layout, hit-testing, drawing) need to know about an object's
// components, found once and kept until the object's components change. Type checks across the
// component classes are the bulk of a walk over thousands of elements otherwise.
#pragma once

#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"

#include "engine/ui/RectTransform.h"

class Behaviour;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ICanvasElement;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
class Slider;

struct UIElementInfo {
    // What the layout pass reads of every element, next to its own record in UINode.
    RectTransform* rect = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    // Components refreshed in the layout pass, with the behaviour each one is.
    std::vector<std::pair<ICanvasElement*, Behaviour*>> canvasElements;
    // What a walk in draw order reads of every element, next.
    Canvas* canvas = nullptr;
    RectMask2D* mask = nullptr;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    LayoutElement* layoutElement = nullptr;
    Slider* slider = nullptr;
};

// A child a layout group lays out, with the components its sizes are read from (enabled ones
// only), found with the group's list of children: sizing a column reads every row two or three
// times a pass, and looking each row's components up again was most of that.
struct UILayoutChild {
    RectTransform* rect = nullptr;
    struct UINode* node = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* group = nullptr;
};

// What the layout pass keeps with each object between frames.
struct UILayoutState {
    // Something the object's placement, or that of an object below it, depends on changed
    // since the pass last laid it out (set on the object and on every object above it).
    bool dirty = true;
    // The parent's rectangle the pass last laid the object out in.
    bool hadParentRect = false;
    Rect parentRect;
    // The children the pass walks into (active, not being destroyed), each with its place among
    // the object's children, found at a structure stamp: the walk goes from node to node with
    // no look at each child's object. Their nodes' readings were current at that stamp.
    struct Child {
        struct UINode* node;
        size_t index;
    };
    uint64_t childrenStamp = 0;
    std::vector<Child> children;
};

// Kept with each object (its attachment), so that a walk over thousands of elements reads
// what it needs with no lookup; it hears of the object's changes from the engine.
struct UINode : GameObject::Attachment {
    explicit UINode(const GameObject* o) : object(o) {}
    ~UINode() override;
    void OnObjectChanged(const GameObject&) override;
    void OnTransformChanged() override;

    // Nodes come from a pool of their own, so that the nodes of a tree made in one go (the
    // first pass over it) lie side by side in memory, in the order the pass walks them.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // In the order the passes read them: what the layout reads of every element shares the
    // first two cache lines, what a walk in draw order reads the first three.
    const GameObject* object;
    // The object's components version the info was read at, and the generation of Clear().
    uint64_t componentsVersion = 0;
    uint64_t generation = 0;
    UILayoutState layout;
    UIElementInfo info;
    // The children a layout group on the object lays out, as found at a structure stamp (which
    // changes with whatever decides them or their components' enabled flags).
    std::vector<UILayoutChild> layoutChildren;
    uint64_t layoutChildrenStamp = 0;
};

class UIElements {
public:
    // The object's UI components (enabled or not: callers check what they need).
    static const UIElementInfo& Of(const GameObject* object) {
        GameObject::Attachment* kept = object->GetAttachment();
        if (kept && typeid(*kept) == typeid(UINode)) {
            auto* node = static_cast<UINode*>(kept);
            if (node->generation == generation_ &&
                node->componentsVersion == object->ComponentsVersion())
                return node->info;
        }
        return Read(object);
    }
    // The layout pass's record for the object (made on first use).
    static UILayoutState& LayoutStateOf(const GameObject* object);
    // The object's node (made on first use), its reading of the components current.
    static UINode& CurrentNode(const GameObject* object);
    // Whether the object has a node, which hears of every change of its Transform.
    static bool Watches(const GameObject* object);
    static void Clear();

    // Tells the passes that something they read of `object` changed: the layout lays it and
    // everything above it out again, and hit-testing finds its targets again. Objects nothing
    // walked yet tell the nearest walked object above them. The engine calls this for changes
    // of the tree (GameObject::Attachment), tracked fields for theirs.
    static void Touch(const GameObject* object);
    // Only the layout's part of Touch: for elements that must be refreshed every pass.
    static void MarkLayoutDirty(const GameObject* object);
    // Changes whenever something a hit-test reads of any walked object may have changed.
    static uint64_t Stamp();
    // Changes whenever an object's active flag, children, components or enabled flags, or a
    // tracked field of a component other than a RectTransform, may have changed: what decides
    // which children a layout group lays out.
    static uint64_t StructureStamp() { return structure_; }
    // While held, moves the UI makes of its own Transforms (placing an element where its
    // anchored position says) do not count as changes to lay out again; they still count for
    // hit-testing.
    class OwnMoves {
    public:
        OwnMoves();
        ~OwnMoves();
        OwnMoves(const OwnMoves&) = delete;
        OwnMoves& operator=(const OwnMoves&) = delete;
    };
    // While held, a change a layout group makes to the child it is placing (Next) marks the
    // child's node and, once, the group and what is above it, as Touch would, without reading
    // the child's object: the group knows both, and it places thousands of children a pass.
    class PlacingChildren {
    public:
        explicit PlacingChildren(const GameObject* group);
        ~PlacingChildren();
        PlacingChildren(const PlacingChildren&) = delete;
        PlacingChildren& operator=(const PlacingChildren&) = delete;
        void Next(const RectTransform* rect, UINode* node) {
            rect_ = rect;
            node_ = node;
        }

    private:
        friend void ui_detail::TouchOwner(const Component*);
        const GameObject* group_;
        const RectTransform* rect_ = nullptr;
        UINode* node_ = nullptr;
        // Marked once: nothing clears the group's mark while it places its children.
        bool groupMarked_ = false;
        PlacingChildren* outer_;
    };

private:
    // Reads the object's components into its node (made on first use).
    static const UIElementInfo& Read(const GameObject* object);
    // Clear() makes every node's reading stale at once.
    static inline uint64_t generation_ = 1;
    // StructureStamp(), read once for each element a pass walks.
    static inline uint64_t structure_ = 1;
    friend struct UINode;
    friend void ui_detail::TouchOwner(const Component*);
};
