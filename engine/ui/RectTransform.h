// Rectangles of the UI: where a UI object sits inside its parent's rectangle (anchors, anchored
// position, size delta, pivot), on the virtual portrait canvas of 1080 x 1920 units.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Tracked.h"

class GameObject;

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
    constexpr bool operator==(const Rect&) const = default;
};

// The UI object's placement. It lives next to the object's Transform: the Transform holds the
// pivot's position in the parent's space (so world positions, tweens of the Transform and
// hit-testing all agree), and the anchored position is that position seen from the anchors.
class RectTransform : public Component {
public:
    // Width and height of the virtual canvas every screen-space canvas has.
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    // Fractions of the parent's rectangle the corners are anchored to.
    Tracked<Vector2> anchorMin{FieldOwner(this), {0.5f, 0.5f}};
    Tracked<Vector2> anchorMax{FieldOwner(this), {0.5f, 0.5f}};
    // The size beyond the anchors' span: the whole size when both anchors are the same point.
    Tracked<Vector2> sizeDelta{FieldOwner(this), {100, 100}};
    // The point of the rectangle (as fractions of its size) its position refers to.
    Tracked<Vector2> pivot{FieldOwner(this), {0.5f, 0.5f}};

    // The pivot's offset from the anchors' reference point, in the parent's units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    void SetAnchoredPositionX(float x);
    void SetAnchoredPositionY(float y);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 size) { sizeDelta = size; }
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors both corners to one point of the parent (keeping the anchored position).
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Stretches over the whole parent: anchors 0..1, no size delta, centred.
    void Stretch();

    // The rectangle in this object's own space (the pivot at the origin).
    Rect LocalRect() const;
    // The same for a parent of the given size (walks of whole trees pass sizes down).
    Rect LocalRectIn(Vector2 parentSize) const {
        const Vector2 amin = anchorMin, amax = anchorMax, delta = sizeDelta, p = pivot;
        Vector2 size{parentSize.x * (amax.x - amin.x) + delta.x,
                     parentSize.y * (amax.y - amin.y) + delta.y};
        return {-p.x * size.x, -p.y * size.y, size.x, size.y};
    }
    Vector2 Size() const { return LocalRect().Size(); }
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void WorldCorners(Vector3 out[4]) const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // The centre of the rectangle in world space.
    Vector3 WorldCenter() const;
    bool ContainsWorldPoint(Vector2 world) const;
    Vector2 WorldToLocal(Vector3 world) const;
    Vector3 LocalToWorld(Vector2 local) const;

    // The parent's rectangle, or nothing when the parent is not a UI object.
    RectTransform* ParentRect() const;

    // Writes the anchored position into the Transform (after a parent resized, or after the
    // Transform was moved directly, whichever happened last). Queries do this themselves; the
    // canvases do it for whole trees once per frame.
    void Sync() const;
    // Sync of this object and of every UI parent above it, top first, so that world positions
    // computed through the Transforms are current.
    void SyncChain() const;
    // Sync, the anchored position and its setter for a parent rectangle the caller knows (the
    // parent's LocalRect()): walks of whole trees pass it down instead of asking up the tree.
    void SyncIn(const Rect& parentRect) const;
    // The anchored position there, a move made through the Transform since the last write taken
    // in as Sync would, but the Transform left where it is: a layout group sets the child's
    // anchors, size and anchored position next, and the setter writes the Transform once.
    Vector2 AnchoredPositionIn(const Rect& parentRect) const;
    void SetAnchoredPositionIn(Vector2 position, const Rect& parentRect);
    // Told by the UI that the object's Transform was moved other than by this rectangle.
    void OnTransformMoved() const { kept_.moved = true; }

private:
    Vector2 ReferencePoint() const;
    Vector2 ReferencePointIn(const Rect& pr) const {
        const Vector2 amin = anchorMin, amax = anchorMax, p = pivot;
        Vector2 min{pr.x + amin.x * pr.width, pr.y + amin.y * pr.height};
        Vector2 max{pr.x + amax.x * pr.width, pr.y + amax.y * pr.height};
        return {min.x + (max.x - min.x) * p.x, min.y + (max.y - min.y) * p.y};
    }
    void SyncAt(Vector2 referencePoint) const;
    // The two halves of SyncAt: a Transform at `local` that is not where it was last written
    // was placed directly, which sets the anchored position; the write of where the anchored
    // position puts it.
    void TakeDirectMove(Vector3 local, Vector2 referencePoint) const;
    void WriteAt(Transform* t, Vector3 local, Vector2 referencePoint) const;
    Vector2 ParentSize() const;

    // What this rectangle knows of its Transform: the local position last written to it, to
    // notice moves made through it; whether it may stand elsewhere; the Transform, found on
    // first use (an object keeps its Transform for life). The UI hears of every move made
    // through the Transform of an object it watches, so while `moved` is false a sync need not
    // read the Transform: placing thousands of elements would read each one's object and
    // Transform otherwise. A copy (a template's instantiation) keeps the position only.
    // Together with the fields above, what a pass reads of a rectangle fits two cache lines.
    struct KeptTransform {
        Vector3 written{};
        bool moved = true;
        Transform* transform = nullptr;
        KeptTransform() = default;
        KeptTransform(const KeptTransform& other) : written(other.written) {}
        KeptTransform& operator=(const KeptTransform& other) {
            written = other.written;
            moved = true;
            transform = nullptr;
            return *this;
        }
    };
    Transform* OwnTransform() const {
        if (!kept_.transform) kept_.transform = GetTransform();
        return kept_.transform;
    }
    // Where the Transform stands, a move made through it since the last write taken in as the
    // anchored position (TakeDirectMove).
    Vector3 Standing(Transform* t, Vector2 referencePoint) const {
        return kept_.moved ? ReadStanding(t, referencePoint) : kept_.written;
    }
    Vector3 ReadStanding(Transform* t, Vector2 referencePoint) const;

    mutable Vector2 anchored_{};
    mutable KeptTransform kept_;
};

// A new UI object (a Transform and a RectTransform) under `parent`, or at the root of the
// active scene when `parent` is null.
GameObject* CreateUIObject(const std::string& name, GameObject* parent);
// The same with a given size and anchored position.
GameObject* CreateUIObject(const std::string& name, GameObject* parent, Vector2 size,
                           Vector2 anchoredPosition = {});
