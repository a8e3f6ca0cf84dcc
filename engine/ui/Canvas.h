// Canvases: the roots of UI trees, drawn in sorting order over the world; how canvas units map
// to the screen and to the world; the per-frame layout pass and the walk in draw order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

class GameObject;
class Graphic;
struct UIVisit;

enum class RenderMode {
    // Covers the virtual canvas (1080 x 1920 units, origin lower left) whatever the window is.
    ScreenSpace,
    // Sits in the world: its units are world units, seen through the world camera.
    WorldSpace,
};

// A 2D affine map (rotation, scale, translation): x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D Then(const Affine2D& inner) const;  // this after `inner`
    // Where `p` came from; false when the map squashes everything to a line.
    bool Invert(Vector2 p, Vector2& out) const;
    // The map of a Transform within its parent.
    static Affine2D Local(const Transform* t);
    // Local to world through every parent.
    static Affine2D World(const Transform* t);
    constexpr bool operator==(const Affine2D&) const = default;
};

// One raycast target of a layer as a walk of its tree met it (see UIVisit).
struct UIHitTarget {
    GameObject* object = nullptr;
    Rect localRect;
    Affine2D toWorld;
    bool clipped = false;
    Rect clip;
    // Its graphics that take raycasts, in UIHitList::graphics.
    uint32_t firstGraphic = 0, graphicCount = 0;
};

// The raycast targets of a layer in draw order, found by one walk of its tree and kept until
// something a hit-test reads changes (UIElements::Stamp()), so that hit-tests scan a flat list:
// the objects with enabled graphics that take raycasts and no canvas group above them that
// stops raycasts, with their masks.
struct UIHitList {
    // Each target's bounds in canvas units, a little enlarged: a point outside them cannot hit
    // the target; one inside is tested as the walk tests it.
    struct Bounds {
        float minX, minY, maxX, maxY;
        bool Contains(Vector2 p) const {
            return p.x >= minX && p.y >= minY && p.x <= maxX && p.y <= maxY;
        }
    };
    // The last target below `end` whose bounds hold `p`, or kNone: the scan each hit-test makes
    // of every target, most of them misses.
    static constexpr size_t kNone = ~size_t{0};
    size_t LastWithin(size_t end, Vector2 p) const;

    std::vector<Bounds> bounds;
    std::vector<UIHitTarget> targets;
    std::vector<Graphic*> graphics;
    // What the list was found at: the stamp (0: never) and the root's map to the world.
    uint64_t stamp = 0;
    Affine2D rootToWorld;

    UIHitList() = default;
    // A copied canvas finds its own targets.
    UIHitList(const UIHitList&) {}
    UIHitList& operator=(const UIHitList&) {
        stamp = 0;
        return *this;
    }
};

class Canvas : public Behaviour {
public:
    // Higher orders draw on top and are hit first.
    Tracked<int> sortingOrder{FieldOwner(this), 0};
    Tracked<RenderMode> renderMode{FieldOwner(this), RenderMode::ScreenSpace};
    // A canvas inside another canvas normally draws as part of it; with this it draws as a
    // layer of its own at its sorting order.
    Tracked<bool> overrideSorting{FieldOwner(this), false};

    // A new object with a RectTransform and a Canvas under `parent` (or at the root of the
    // active scene).
    static Canvas* Create(const std::string& name, GameObject* parent = nullptr,
                          int sortingOrder = 0);

    // No enabled canvas above it (or it sorts itself): it starts a layer.
    bool IsRootCanvas() const;

    // The layers of the running scenes, bottom first: by sorting order, then by the order in
    // which they were enabled.
    static std::vector<Canvas*> DrawOrder();
    // Lays out every canvas now: screen-space roots cover the virtual canvas, layout groups
    // place their children, sliders and scroll views update their parts. Runs every frame
    // before input is handled and before drawing; tests call it after building a UI.
    static void UpdateCanvases();

    // World units to canvas units and back, through the main camera (or, without one, with the
    // world origin at the canvas centre and 100 canvas units per world unit).
    static Vector2 WorldToCanvasPoint(Vector3 world);
    static Vector3 CanvasToWorldPoint(Vector2 canvas);
    static constexpr float kUnitsPerWorldUnit = 100;

    // The canvas a UI object belongs to: the nearest enabled one on it or above it.
    static Canvas* Of(const GameObject* object);
    // The layer it draws in: the root canvas above it (the object's own canvas may be nested).
    Canvas* RootCanvas();
    // Positions of this canvas's elements (their world space) in canvas units, and back.
    Vector2 ToCanvasPoint(Vector3 world) const;
    Vector3 FromCanvasPoint(Vector2 canvas) const;
    // An element's corners (lower-left first, clockwise) and bounds in canvas units.
    void CanvasCorners(const RectTransform* rect, Vector2 out[4]) const;
    Rect CanvasRect(const RectTransform* rect) const;
    // Whether a point in canvas units falls inside an element of this canvas.
    bool ContainsCanvasPoint(const RectTransform* rect, Vector2 canvas) const;
    // The same for an element met by WalkCanvas (cheaper: its rectangle is known and the tree
    // was laid out this frame).
    bool ContainsCanvasPoint(const UIVisit& visit, Vector2 canvas) const;
    void CanvasCorners(const UIVisit& visit, Vector2 out[4]) const;

    // This layer's raycast targets, found again when anything they depend on changed; null for
    // a world-space layer, whose elements move with the camera: hit-tests walk it.
    const UIHitList* HitTargets();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t enabledOrder_ = 0;
    UIHitList hits_;
};

// How canvas units map to the window: the canvas is scaled to fit and centred (letterboxed).
// Screen positions are window pixels with the origin at the top left. Headless runs keep the
// default, a screen exactly the size of the canvas.
class CanvasScaler {
public:
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    // Window pixels per canvas unit.
    static float Scale();
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
    // The window area the canvas covers, in pixels (x, y of the top-left corner, size).
    static Rect CanvasArea();
};

// One element met by WalkCanvas: what applies to it from above.
struct UIVisit {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    // The rectangle in the object's own space, as the layout pass left it, and the map from
    // that space to the world.
    Rect localRect;
    Affine2D toWorld;
    Canvas* canvas = nullptr;
    // Alpha of the canvas groups on the object and above it.
    float alpha = 1;
    // Whether the canvas groups above let the pointer hit it.
    bool raycasts = true;
    // Whether the canvas groups above let controls take input.
    bool interactable = true;
    // The area masks above it leave visible, in canvas units (when `clipped`).
    bool clipped = false;
    Rect clip;
};

// Walks the tree of a layer in draw order: each object before its children, siblings in order.
// Inactive objects and canvases that are layers of their own are skipped with their subtrees.
// Returning false from `visit` skips the object's children.
void WalkCanvas(Canvas* canvas, const std::function<bool(const UIVisit&)>& visit);

// Components that refresh their parts during the layout pass (a slider's fill, a scroll view's
// bounds) implement this.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void OnCanvasUpdate() = 0;
};
