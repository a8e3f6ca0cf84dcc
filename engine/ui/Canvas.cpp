/*
 * Registers canvases while they are active, sorts the layers among them, and walks a layer's tree
 * in draw order. The walk carries the map to the world, the group settings and the mask clip down
 * from parent to child, and HitTargets flattens what it meets into a list kept between hit-tests.
 * Points go from world to canvas units, and in the scaler from canvas units to window pixels. The
 * registry and the screen size are static state shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIElements.h"

namespace {
struct Registry {
    std::vector<Ref<Canvas>> canvases;
    uint64_t nextOrder = 1;
};
Registry& R() {
    static Registry r;
    return r;
}

struct Screen {
    int width = static_cast<int>(RectTransform::kCanvasWidth);
    int height = static_cast<int>(RectTransform::kCanvasHeight);
};
Screen& S() {
    static Screen s;
    return s;
}

// DrawOrder uses what the references yield without a null test, so dead ones have to be dropped
// here first.
void Prune() {
    auto& list = R().canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
}

// A screen-space layer always covers the virtual canvas, wherever its object hangs.
void CoverCanvas(Canvas* canvas) {
    GameObject* o = canvas->GetGameObject();
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {RectTransform::kCanvasWidth, RectTransform::kCanvasHeight};
    Transform* t = o->GetTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalRotation(0);
    Vector3 p = t->Position();
    Vector3 want{RectTransform::kCanvasWidth / 2, RectTransform::kCanvasHeight / 2, p.z};
    // This runs on each layout pass for a screen-space layer, so the position is written only when
    // x or y is off; z keeps its value.
    if (p.x != want.x || p.y != want.y) t->SetPosition(want);
}

// Works on a copy of the parent's visit, so what one child changes never reaches its siblings.
void Walk(GameObject* o, Canvas* canvas, const UIVisit& parent, Vector2 parentSize, bool isRoot,
          const std::function<bool(const UIVisit&)>& visit) {
    if (!o->ActiveSelf() || o->IsPendingDestroy()) return;
    UIVisit v = parent;
    // Only the root climbs its whole parent chain; below it, one local map is added per level.
    v.toWorld = isRoot ? Affine2D::World(o->GetTransform())
                       : parent.toWorld.Then(Affine2D::Local(o->GetTransform()));
    v.object = o;
    v.rect = nullptr;
    v.canvas = canvas;
    const UIElementInfo& info = UIElements::Of(o);
    // Such a canvas is a layer of its own and gets its own walk; going on here would visit its
    // subtree twice. The root is exempt, or a layer with overrideSorting would skip itself.
    if (!isRoot && info.canvas && info.canvas->Enabled() && info.canvas->overrideSorting) return;
    v.rect = info.rect;
    bool stop = false;
    for (CanvasGroup* g : info.groups) {
        if (!g->Enabled()) continue;
        // A group that ignores its parents replaces the inherited values, and plain groups after
        // it on the same object no longer count. With 0.5 from above, a plain group of 0.8 gives
        // 0.4, an ignoring one 0.8.
        if (g->ignoreParentGroups) {
            v.alpha = g->alpha;
            v.raycasts = g->blocksRaycasts;
            v.interactable = g->interactable;
            stop = true;
        } else if (!stop) {
            v.alpha *= g->alpha;
            v.raycasts = v.raycasts && g->blocksRaycasts;
            v.interactable = v.interactable && g->interactable;
        }
    }
    bool masks = info.mask && info.mask->Enabled();
    // Stays zero for an object without a rectangle, so its children are laid against an empty
    // parent.
    Vector2 size{};
    if (v.rect) {
        v.localRect = v.rect->LocalRectIn(parentSize);
        size = v.localRect.Size();
        // The clip is the axis-aligned box around the mask's corners, so a rotated mask leaves
        // more visible than its own shape. It is set before the visit and therefore applies to the
        // masking element too.
        if (masks) {
            Vector2 c[4];
            canvas->CanvasCorners(v, c);
            Vector2 min = c[0], max = c[0];
            for (int i = 1; i < 4; ++i) {
                min = {std::min(min.x, c[i].x), std::min(min.y, c[i].y)};
                max = {std::max(max.x, c[i].x), std::max(max.y, c[i].y)};
            }
            Rect r = Rect::MinMax(min, max);
            v.clip = v.clipped ? Rect::Intersect(v.clip, r) : r;
            v.clipped = true;
        }
    }
    if (!visit(v)) return;
    for (size_t i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), canvas, v, size, false, visit);
}
// The lowest and the highest corner of four, axis by axis.
std::pair<Vector2, Vector2> CornerBounds(const Vector2 c[4]) {
    Vector2 min = c[0], max = c[0];
    for (int i = 1; i < 4; ++i) {
        min = {std::min(min.x, c[i].x), std::min(min.y, c[i].y)};
        max = {std::max(max.x, c[i].x), std::max(max.y, c[i].y)};
    }
    return {min, max};
}
}  // namespace

Canvas* Canvas::Create(const std::string& name, GameObject* parent, int sortingOrder) {
    GameObject* o = CreateUIObject(name, parent);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    if (c->IsRootCanvas() && c->renderMode == RenderMode::ScreenSpace) CoverCanvas(c);
    return c;
}

// Disabled canvases above do not count, and the canvas's own enabled flag is not looked at;
// DrawOrder tests that separately.
bool Canvas::IsRootCanvas() const {
    if (overrideSorting) return true;
    GameObject* o = GetGameObject();
    for (GameObject* p = o ? o->Parent() : nullptr; p; p = p->Parent())
        for (auto* c : p->GetComponents<Canvas>())
            if (c->Enabled()) return false;
    return true;
}

void Canvas::OnActivated() {
    EventSystem::Ensure();
    // A fresh number on each activation: a canvas switched off and on again draws above others of
    // the same sorting order.
    enabledOrder_ = R().nextOrder++;
    Prune();
    R().canvases.emplace_back(this);
}

void Canvas::OnDeactivated() {
    auto& list = R().canvases;
    list.erase(std::remove_if(list.begin(), list.end(), [this](auto& r) { return r == this; }),
               list.end());
}

std::vector<Canvas*> Canvas::DrawOrder() {
    Prune();
    std::vector<Canvas*> out;
    for (auto& r : R().canvases)
        if (Canvas* c = r.Get(); c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enabledOrder_ < b->enabledOrder_;
    });
    return out;
}

void Canvas::UpdateCanvases() {
    for (Canvas* c : DrawOrder()) {
        // The list holds plain pointers, and laying out an earlier canvas may have destroyed a
        // later one.
        if (!IsAlive(c)) continue;
        if (c->renderMode == RenderMode::ScreenSpace) CoverCanvas(c);
        UILayout::LayoutTree(c->GetGameObject());
    }
}

const UIHitList* Canvas::HitTargets() {
    if (renderMode != RenderMode::ScreenSpace) return nullptr;
    // The root's place in the world is read anew: objects above a layer are not walked.
    const Affine2D root = Affine2D::World(GetGameObject()->GetTransform());
    // The stamp alone is not enough: the root's map also depends on objects above the layer, so
    // both must match before the list is reused.
    if (hits_.stamp == UIElements::Stamp() && hits_.rootToWorld == root) return &hits_;
    hits_.bounds.clear();
    hits_.targets.clear();
    hits_.graphics.clear();
    WalkCanvas(this, [&](const UIVisit& v) {
        // Goes on into the children even when raycasts are blocked, since a group further down may
        // ignore its parents and allow them again.
        if (!v.rect || !v.raycasts) return true;
        // The graphics of a target are kept as a start index and a count, which stay valid when
        // the vector grows and moves its storage.
        const auto first = static_cast<uint32_t>(hits_.graphics.size());
        for (Graphic* g : UIElements::Of(v.object).graphics)
            if (g->Enabled() && g->raycastTarget) hits_.graphics.push_back(g);
        const auto count = static_cast<uint32_t>(hits_.graphics.size()) - first;
        if (count == 0) return true;
        hits_.targets.push_back(
            {v.object, v.localRect, v.toWorld, v.clipped, v.clip, first, count});
        Vector2 c[4];
        CanvasCorners(v, c);
        // For corners (0, 0) and (1080, 1920) the margin below is 0.001 + 0.00001 * 3000 = 0.031
        // units.
        auto [min, max] = CornerBounds(c);
        // Wide enough for the rounding of the exact test, which maps the point back into the
        // element's own space.
        const float margin = 1e-3f + 1e-5f * (std::fabs(min.x) + std::fabs(min.y) +
                                              std::fabs(max.x) + std::fabs(max.y));
        // Pushed once per target, so an index into the bounds is also the index of its target.
        hits_.bounds.push_back({min.x - margin, min.y - margin, max.x + margin, max.y + margin});
        return true;
    });
    hits_.stamp = UIElements::Stamp();
    hits_.rootToWorld = root;
    return &hits_;
}

// Starts on a cache line of its own, so that the speed of its loop, the tightest of a
// hit-test, does not depend on where the linker puts the code around it.
__attribute__((aligned(64))) size_t UIHitList::LastWithin(size_t end, Vector2 p) const {
    const Bounds* b = bounds.data();
    // Scans from the top of the draw order down. Passing the returned index back as `end`
    // continues with the targets beneath it; an `end` of 0 gives kNone.
    while (end-- > 0)
        if (b[end].Contains(p)) return end;
    return kNone;
}

Canvas* Canvas::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->Parent())
        for (auto* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

// Climbs from canvas to enclosing canvas until one starts a layer, so a nested canvas with
// overrideSorting ends the climb.
Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (!c->IsRootCanvas()) {
        Canvas* up = Of(c->GetGameObject()->Parent());
        if (!up) break;
        c = up;
    }
    return c;
}

// Scales the camera's pixels to canvas units, with a factor of 1 for an axis whose screen size is
// not positive. Without a camera, world (1, -2) becomes (540 + 100, 960 - 200) = (640, 760).
Vector2 Canvas::WorldToCanvasPoint(Vector3 world) {
    if (Camera* cam = Camera::Main()) {
        Vector2 s = cam->WorldToScreenPoint(world);
        float sx = cam->screenSize.x > 0 ? RectTransform::kCanvasWidth / cam->screenSize.x : 1;
        float sy = cam->screenSize.y > 0 ? RectTransform::kCanvasHeight / cam->screenSize.y : 1;
        return {s.x * sx, s.y * sy};
    }
    return {RectTransform::kCanvasWidth / 2 + world.x * kUnitsPerWorldUnit,
            RectTransform::kCanvasHeight / 2 + world.y * kUnitsPerWorldUnit};
}

Vector3 Canvas::CanvasToWorldPoint(Vector2 canvas) {
    if (Camera* cam = Camera::Main()) {
        Vector2 s{canvas.x * cam->screenSize.x / RectTransform::kCanvasWidth,
                  canvas.y * cam->screenSize.y / RectTransform::kCanvasHeight};
        Vector3 w = cam->ScreenToWorldPoint(s);
        return {w.x, w.y, 0};
    }
    return {(canvas.x - RectTransform::kCanvasWidth / 2) / kUnitsPerWorldUnit,
            (canvas.y - RectTransform::kCanvasHeight / 2) / kUnitsPerWorldUnit, 0};
}

// In a screen-space layer world units already are canvas units, so only a world-space layer needs
// the camera.
Vector2 Canvas::ToCanvasPoint(Vector3 world) const {
    if (renderMode == RenderMode::WorldSpace) return WorldToCanvasPoint(world);
    return {world.x, world.y};
}

Vector3 Canvas::FromCanvasPoint(Vector2 canvas) const {
    if (renderMode == RenderMode::WorldSpace) return CanvasToWorldPoint(canvas);
    return {canvas.x, canvas.y, 0};
}

void Canvas::CanvasCorners(const RectTransform* rect, Vector2 out[4]) const {
    Vector3 w[4];
    rect->WorldCorners(w);
    for (int i = 0; i < 4; ++i) out[i] = ToCanvasPoint(w[i]);
}

Rect Canvas::CanvasRect(const RectTransform* rect) const {
    Vector2 c[4];
    CanvasCorners(rect, c);
    auto [min, max] = CornerBounds(c);
    return Rect::MinMax(min, max);
}

bool Canvas::ContainsCanvasPoint(const RectTransform* rect, Vector2 canvas) const {
    if (renderMode == RenderMode::ScreenSpace) return rect->ContainsWorldPoint(canvas);
    Vector3 w = FromCanvasPoint(canvas);
    return rect->ContainsWorldPoint({w.x, w.y});
}

bool Canvas::ContainsCanvasPoint(const UIVisit& v, Vector2 canvas) const {
    if (!v.rect) return false;
    Vector3 world = FromCanvasPoint(canvas);
    Vector2 local;
    // Maps the point back into the element's space instead of testing its bounds, so rotated
    // elements are hit exactly. An element scaled to nothing has no inverse and is never hit.
    return v.toWorld.Invert({world.x, world.y}, local) && v.localRect.Contains(local);
}

void Canvas::CanvasCorners(const UIVisit& v, Vector2 out[4]) const {
    const Rect& r = v.localRect;
    Vector2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) out[i] = ToCanvasPoint(v.toWorld.Apply(local[i]));
}

// The inner map's offset goes through this map as well: with scale 2 and offset 10 here, an inner
// offset of 3 ends up at 2 * 3 + 10 = 16.
Affine2D Affine2D::Then(const Affine2D& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

bool Affine2D::Invert(Vector2 p, Vector2& out) const {
    float det = a * d - b * c;
    // A determinant this near zero would make the division below blow up; `out` is left untouched
    // then.
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
}

Affine2D Affine2D::Local(const Transform* t) {
    Vector3 p = t->LocalPosition(), s = t->LocalScale();
    float deg = t->LocalRotation();
    float cs = 1, sn = 0;
    if (deg != 0) {
        float r = deg * 3.14159265358979f / 180.0f;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    // Scale first, then rotate, then move: the order Transform::TransformPoint uses.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

// Recurses to the topmost parent, so the cost grows with depth; a null transform gives the
// identity.
Affine2D Affine2D::World(const Transform* t) {
    if (!t) return {};
    Affine2D local = Local(t);
    Transform* parent = t->Parent();
    return parent ? World(parent).Then(local) : local;
}

void WalkCanvas(Canvas* canvas, const std::function<bool(const UIVisit&)>& visit) {
    if (!canvas || !canvas->GetGameObject()) return;
    GameObject* root = canvas->GetGameObject();
    UIVisit start;
    // Groups above the layer's root still apply to it.
    if (GameObject* p = root->Parent()) {
        start.alpha = CanvasGroup::EffectiveAlpha(p);
        start.raycasts = CanvasGroup::AllowsRaycasts(p);
        start.interactable = CanvasGroup::AllowsInteraction(p);
    }
    auto* rt = root->GetComponent<RectTransform>();
    // The root's own rectangle is resolved against its parent's size, or against zero when it has
    // no parent rectangle.
    RectTransform* parentRect = rt ? rt->ParentRect() : nullptr;
    Walk(root, canvas, start, parentRect ? parentRect->LocalRect().Size() : Vector2{}, true, visit);
}

void CanvasScaler::SetScreenSize(int width, int height) {
    // At least one pixel, because Scale() would otherwise be 0 and ScreenToCanvas divides by it.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}
int CanvasScaler::ScreenWidth() {
    return S().width;
}
int CanvasScaler::ScreenHeight() {
    return S().height;
}

// The smaller ratio wins, so the whole canvas fits: a 1920 x 1080 window gives min(1.78, 0.5625) =
// 0.5625.
float CanvasScaler::Scale() {
    return std::min(S().width / RectTransform::kCanvasWidth,
                    S().height / RectTransform::kCanvasHeight);
}

Rect CanvasScaler::CanvasArea() {
    float k = Scale();
    float w = RectTransform::kCanvasWidth * k, h = RectTransform::kCanvasHeight * k;
    // In that window the canvas is 607.5 x 1080 pixels, with bars of 656.25 on the left and right.
    return {(S().width - w) / 2, (S().height - h) / 2, w, h};
}

Vector2 CanvasScaler::CanvasToScreen(Vector2 canvas) {
    Rect area = CanvasArea();
    float k = Scale();
    // Canvas y runs up and screen y runs down, hence the flip: canvas (0, 0) lands on the bottom
    // edge of the area.
    return {area.x + canvas.x * k, area.y + (RectTransform::kCanvasHeight - canvas.y) * k};
}

// Nothing is clamped, so a point in the bars gives coordinates outside the canvas: x = 0 in the
// 1920 x 1080 window becomes about -1167.
Vector2 CanvasScaler::ScreenToCanvas(Vector2 screen) {
    Rect area = CanvasArea();
    float k = Scale();
    return {(screen.x - area.x) / k, RectTransform::kCanvasHeight - (screen.y - area.y) / k};
}
