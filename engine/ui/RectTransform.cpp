/*
 * Computes where a UI rectangle sits in its parent and keeps two records of its position in
 * agreement: the anchored position and the local position of the Transform. A sync first takes in
 * a move made directly on the Transform, then writes back the reference point plus the anchored
 * position. kept_ holds the last position written and whether the Transform must be read at all.
 * The corner, centre and containment queries sync the whole chain of UI parents first, since a
 * stale parent would shift their results.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIElements.h"

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely share an edge count as apart: spans 0 to 10 and 10 to 20 give zero
    // size.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* owner = GetGameObject();
    GameObject* parent = owner ? owner->Parent() : nullptr;
    return parent ? UIElements::Of(parent).rect : nullptr;
}

// Recurses up the tree, since the parent's LocalRect asks for its own parent's size. The topmost
// rectangle gets a parent size of zero, so its sizeDelta is its whole size.
Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->LocalRect().Size() : Vector2{};
}

Rect RectTransform::LocalRect() const {
    return LocalRectIn(ParentSize());
}

Vector2 RectTransform::ReferencePoint() const {
    RectTransform* parent = ParentRect();
    return parent ? ReferencePointIn(parent->LocalRect()) : Vector2{};
}

void RectTransform::Sync() const {
    if (OwnTransform()) SyncAt(ReferencePoint());
}

void RectTransform::SyncIn(const Rect& parentRect) const {
    if (OwnTransform()) SyncAt(ReferencePointIn(parentRect));
}

void RectTransform::SyncAt(Vector2 ref) const {
    Transform* t = OwnTransform();
    WriteAt(t, Standing(t, ref), ref);
}

Vector3 RectTransform::ReadStanding(Transform* t, Vector2 ref) const {
    const Vector3 local = t->LocalPosition();
    TakeDirectMove(local, ref);
    // From here on the UI tells this rectangle of moves, if it watches the object (and this is
    // the rectangle it reads of it).
    const GameObject* o = GetGameObject();
    kept_.moved = !(o && UIElements::Watches(o) && UIElements::Of(o).rect == this);
    return local;
}

// With a reference point of {540, 960}, a Transform found at {600, 900} without having been
// written there gives an anchored position of {60, -60}.
void RectTransform::TakeDirectMove(Vector3 local, Vector2 ref) const {
    // A Transform moved since our last write means someone placed the object directly: that
    // placement becomes the anchored position.
    if (local.x != kept_.written.x || local.y != kept_.written.y)
        anchored_ = {local.x - ref.x, local.y - ref.y};
}

void RectTransform::WriteAt(Transform* t, Vector3 local, Vector2 ref) const {
    // Anchors govern x and y only; z is carried over from the Transform.
    Vector3 want{ref.x + anchored_.x, ref.y + anchored_.y, local.z};
    if (want.x != local.x || want.y != local.y) {
        // Where the anchored position puts it: not a change of its own for the layout.
        UIElements::OwnMoves own;
        t->SetLocalPosition(want);
    }
    // Recorded even when no write was needed, so the next sync compares against the current place.
    kept_.written = want;
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Takes in a pending direct move first. Otherwise the Sync at the end would notice that move
    // and overwrite the new position with it.
    Sync();
    // A layout group places its children again when one is put elsewhere.
    if (!(anchored_ == position)) UIElements::Touch(GetGameObject());
    anchored_ = position;
    Sync();
}

Vector2 RectTransform::AnchoredPositionIn(const Rect& parentRect) const {
    if (Transform* t = OwnTransform()) {
        // Taken in: the next write starts from here.
        kept_.written = Standing(t, ReferencePointIn(parentRect));
    }
    return anchored_;
}

void RectTransform::SetAnchoredPositionIn(Vector2 position, const Rect& parentRect) {
    // SyncIn, the new position, SyncIn again, with the one write that counts.
    Transform* t = OwnTransform();
    const Vector2 ref = ReferencePointIn(parentRect);
    // Must run before anchored_ is assigned, because Standing may itself set anchored_ from a
    // direct move.
    const Vector3 local = t ? Standing(t, ref) : Vector3{};
    // Marks the object as a change of a field of this component does.
    if (!(anchored_ == position)) ui_detail::TouchOwner(this);
    anchored_ = position;
    if (t) WriteAt(t, local, ref);
}

void RectTransform::SetAnchoredPositionX(float x) {
    // Reading through the getter syncs first, so a direct move along y survives a change of x.
    Vector2 p = AnchoredPosition();
    SetAnchoredPosition({x, p.y});
}

void RectTransform::SetAnchoredPositionY(float y) {
    Vector2 p = AnchoredPosition();
    SetAnchoredPosition({p.x, y});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = ParentSize();
    Vector2 delta = sizeDelta;
    // The anchors' span already supplies part of the size, so the delta is the remainder. In a
    // parent 1080 wide with anchors 0 to 1, a size of 600 gives -480; with both anchors at one
    // point the delta equals the size.
    if (axis == 0)
        delta.x = size - parentSize.x * (anchorMax->x - anchorMin->x);
    else
        delta.y = size - parentSize.y * (anchorMax->y - anchorMin->y);
    sizeDelta = delta;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    pivot = {0.5f, 0.5f};
    // Comes last because the reference point it is written against depends on the anchors and
    // pivot set above.
    SetAnchoredPosition({0, 0});
}

void RectTransform::WorldCorners(Vector3 out[4]) const {
    SyncChain();
    Rect r = LocalRect();
    Transform* t = GetTransform();
    Vector3 local[4] = {{r.x, r.y, 0},
                        {r.x, r.y + r.height, 0},
                        {r.x + r.width, r.y + r.height, 0},
                        {r.x + r.width, r.y, 0}};
    for (int i = 0; i < 4; ++i) out[i] = t ? t->TransformPoint(local[i]) : local[i];
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    WorldCorners(c);
    // Any corner can be the extreme one once the object is rotated, so all four are compared: a
    // 100 x 100 square turned by 45 degrees has bounds about 141 wide.
    Vector2 min{c[0].x, c[0].y}, max = min;
    for (int i = 1; i < 4; ++i) {
        min = {std::min(min.x, c[i].x), std::min(min.y, c[i].y)};
        max = {std::max(max.x, c[i].x), std::max(max.y, c[i].y)};
    }
    return Rect::MinMax(min, max);
}

Vector3 RectTransform::WorldCenter() const {
    SyncChain();
    Rect r = LocalRect();
    Vector3 c{r.x + r.width / 2, r.y + r.height / 2, 0};
    Transform* t = GetTransform();
    return t ? t->TransformPoint(c) : c;
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    SyncChain();
    // Testing in local space keeps the true shape of a rotated rectangle, where WorldRect would
    // also accept the corners of its bounds. Points on the edge count as inside.
    return LocalRect().Contains(WorldToLocal(world));
}

// Converts with the Transform as it stands, without a sync, so a caller needing current positions
// runs SyncChain first, as ContainsWorldPoint does.
Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    Transform* t = GetTransform();
    return t ? Vector2(t->InverseTransformPoint(world)) : Vector2(world);
}

Vector3 RectTransform::LocalToWorld(Vector2 local) const {
    Transform* t = GetTransform();
    return t ? t->TransformPoint(local) : Vector3(local);
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent) {
    GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    o->AddComponent<RectTransform>();
    return o;
}

GameObject* CreateUIObject(const std::string& name, GameObject* parent, Vector2 size,
                           Vector2 anchoredPosition) {
    GameObject* o = CreateUIObject(name, parent);
    auto* rt = o->GetComponent<RectTransform>();
    // A new rectangle has both anchors at its parent's middle, so this is its whole size and the
    // position counts from that middle.
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(anchoredPosition);
    return o;
}
