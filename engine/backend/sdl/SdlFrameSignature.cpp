/*
 * Reduces a frame to a list of hashed items with window rectangles and compares two such lists, so
 * the caller learns how much to draw again. Capture first hashes what concerns the frame as a
 * whole, then walks the activated scenes and the canvases, and the private Add stores an id, a
 * hash and a padded box for what it finds. Compare is called on the older capture with the newer
 * one: it pairs items by position in the list, so the order of the walk is part of the signature.
 * A property that affects drawing but is not hashed here would change without a redraw.
 */
#include "engine/backend/sdl/SdlFrameSignature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElements.h"

namespace {
// FNV-1a over the bytes of plain values and strings.
class Hasher {
public:
    // Takes raw bytes, so the assertion turns away types that own memory, whose bytes would be
    // pointers and not content. Strings, colours and vectors go to the overloads below.
    template <class T>
    Hasher& Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
        return *this;
    }
    // The length goes in first, so neighbouring strings cannot run together: "ab" then "c" hashes
    // differently from "a" then "bc".
    Hasher& Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
        return *this;
    }
    Hasher& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Hasher& Add(const Vector2& v) { return Add(v.x).Add(v.y); }
    Hasher& Add(const Vector3& v) { return Add(v.x).Add(v.y).Add(v.z); }
    uint64_t Value() const { return h_; }

private:
    // The result depends on the order of the bytes, so two frames compare equal only if their
    // values are added in the same order.
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ b[i]) * 1099511628211ull;
    }
    uint64_t h_ = 14695981039346656037ull;
};

// Goes from world to canvas to screen units, the units in which the boxes are kept.
Vector2 ToScreen(Vector3 world) {
    return CanvasScaler::CanvasToScreen(Canvas::WorldToCanvasPoint(world));
}

// Grows `into` to cover `r`. The first rectangle that is not empty overwrites `into` and sets
// `any`, so the caller need not initialise it, and empty rectangles never stretch the union
// towards their origin.
void Unite(SDL_Rect& into, const SDL_Rect& r, bool& any) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!any) {
        into = r;
        any = true;
        return;
    }
    SDL_UnionRect(&into, &r, &into);
}
}  // namespace

// Rounds outwards to whole pixels before the margin is added: 10.2 to 20.5 becomes 8 to 23, a
// width of 15. Inverted bounds end as a zero size, which Unite ignores, and never as a negative
// one.
void SdlFrameSignature::Add(uint64_t id, uint64_t hash, float minX, float minY, float maxX,
                            float maxY) {
    // A little margin for anti-aliased and rounded edges.
    const int x0 = static_cast<int>(std::floor(minX)) - 2,
              y0 = static_cast<int>(std::floor(minY)) - 2;
    const int x1 = static_cast<int>(std::ceil(maxX)) + 2,
              y1 = static_cast<int>(std::ceil(maxY)) + 2;
    items_.push_back({id, hash, SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)}});
}

void SdlFrameSignature::Capture(const SDL_Rect& canvasArea, int outputW, int outputH) {
    items_.clear();
    // Compare answers All while either side lacks this flag, so a signature that was never
    // captured forces a full draw.
    captured_ = true;
    area_ = canvasArea;
    // Values that touch the whole window go into one hash, since no single rectangle could
    // describe their change. A moved camera or a new background colour therefore leads to a full
    // redraw.
    Hasher global;
    global.Add(outputW)
        .Add(outputH)
        .Add(canvasArea.x)
        .Add(canvasArea.y)
        .Add(canvasArea.w)
        .Add(canvasArea.h);
    if (Camera* cam = Camera::Main())
        global.Add(cam->backgroundColor)
            .Add(cam->GetTransform()->Position())
            .Add(cam->orthographicSize);
    global_ = global.Value();

    // The world, item by item, with the corners the drawing pass maps it to.
    for (Scene* scene : SceneManager::LoadedScenes()) {
        // What is skipped here or by the enabled checks below leaves no item. Hiding a sprite thus
        // changes the item count, and Compare answers All.
        if (!scene->IsActivated()) continue;
        for (GameObject* root : scene->RootObjects()) {
            for (auto* s : root->GetComponentsInChildren<SpriteRenderer>()) {
                if (!s->IsActiveAndEnabled()) continue;
                Transform* t = s->GetTransform();
                const float hw = s->size.x / 2, hh = s->size.y / 2;
                const Vector3 shift{s->drawOffset.x, s->drawOffset.y, 0};
                // The offset is added after the transform, in world space, so the object's
                // rotation and scale do not affect it.
                const Vector2 c[4] = {ToScreen(t->TransformPoint({-hw, -hh, 0}) + shift),
                                      ToScreen(t->TransformPoint({-hw, hh, 0}) + shift),
                                      ToScreen(t->TransformPoint({hw, hh, 0}) + shift),
                                      ToScreen(t->TransformPoint({hw, -hh, 0}) + shift)};
                Hasher h;
                h.Add(s->sprite).Add(s->color).Add(s->flipX).Add(s->flipY).Add(s->sortingOrder);
                float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
                for (const Vector2& p : c) {
                    // The corners are hashed as floats before rounding, so a move of a fraction of
                    // a pixel counts as a change even when the box stays the same.
                    h.Add(p);
                    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
                }
                Add(s->InstanceId(), h.Value(), minX, minY, maxX, maxY);
            }
            for (auto* l : root->GetComponentsInChildren<LineRenderer>()) {
                if (!l->IsActiveAndEnabled()) continue;
                Hasher h;
                // The texture names the look (a laser's glow, an electric line's bolt that
                // changes with each frame's name).
                h.Add(l->color)
                    .Add(l->endColor)
                    .Add(l->startWidth)
                    .Add(l->endWidth)
                    .Add(l->sortingOrder)
                    .Add(l->material.mainTexture);
                // The bounds start inverted so that the first point sets all four of them. With no
                // points they would stay inverted, which is why a line without positions adds no
                // item.
                float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
                const float unit = std::fabs(ToScreen({0, 1, 0}).y - ToScreen({0, 0, 0}).y);
                // The glow and the bolt's bends reach past the line's width.
                const float pad = 3 * std::max(l->startWidth, l->endWidth) * unit + 1;
                for (const Vector3& w : l->positions) {
                    Vector2 p = ToScreen(w);
                    h.Add(p);
                    minX = std::min(minX, p.x - pad), maxX = std::max(maxX, p.x + pad);
                    minY = std::min(minY, p.y - pad), maxY = std::max(maxY, p.y + pad);
                }
                if (!l->positions.empty()) Add(l->InstanceId(), h.Value(), minX, minY, maxX, maxY);
            }
            for (auto* p : root->GetComponentsInChildren<ParticleEmitter>()) {
                if (!p->IsActiveAndEnabled() || !p->IsPlaying()) continue;
                // A burst moves with its own clock: it is new in every frame.
                Hasher h;
                // Elapsed time stands in for the positions of the single particles, which are not
                // read here.
                h.Add(p->Elapsed()).Add(p->color).Add(p->size).Add(p->spread);
                const Vector2 at = ToScreen(p->GetTransform()->Position());
                const float unit = std::fabs(ToScreen({0, 1, 0}).y - ToScreen({0, 0, 0}).y);
                // Spread and size are world lengths, so their sum is scaled to pixels to give half
                // the side of a square around the emitter.
                const float r = (p->spread + p->size) * unit;
                Add(p->InstanceId(), h.Value(), at.x - r, at.y - r, at.x + r, at.y + r);
            }
        }
    }

    // The canvases in drawing order, element by element.
    for (Canvas* canvas : Canvas::DrawOrder()) {
        WalkCanvas(canvas, [&](const UIVisit& v) {
            if (!v.rect) return true;
            const UIElementInfo& info = UIElements::Of(v.object);
            // An element with neither a graphic nor a slider gets no item. A slider without
            // graphics of its own still needs one, because its value is hashed below.
            if (info.graphics.empty() && !info.slider) return true;
            Vector2 corners[4];
            v.canvas->CanvasCorners(v, corners);
            Hasher h;
            // The alpha and the clip that reach the element from the walk are hashed with it, so a
            // change made further up the tree shows in the items it affects.
            h.Add(v.clipped).Add(v.alpha).Add(static_cast<int>(v.canvas->renderMode.Get()));
            // The clip changes the hash but does not shrink the box, so the box may cover more
            // than what is visible.
            if (v.clipped) h.Add(v.clip.Min()).Add(v.clip.Max());
            float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
            for (const Vector2& c : corners) {
                const Vector2 p = CanvasScaler::CanvasToScreen(c);
                h.Add(p);
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            for (Graphic* g : info.graphics) {
                // The flag is hashed even for a disabled graphic, whose other values are skipped.
                // Switching it on or off changes the hash, while edits to it when hidden cause no
                // redraw.
                h.Add(g->Enabled());
                if (!g->Enabled()) continue;
                if (auto* image = dynamic_cast<Image*>(g)) {
                    h.Add(image->sprite)
                        .Add(image->FinalColor())
                        .Add(static_cast<int>(image->type));
                    h.Add(static_cast<int>(image->fillMethod)).Add(image->fillAmount);
                    h.Add(image->fillOrigin).Add(image->fillClockwise).Add(image->preserveAspect);
                    h.Add(image->grayscale);
                } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                    TextureRegion shown = raw->Shown();
                    // Key and version stand for the pixels, which would be slow to hash in each
                    // frame. New pixels must therefore come with a new version, or the old picture
                    // stays on the window.
                    h.Add(shown.image ? shown.image->Key() : uint64_t{0}).Add(shown.version);
                    h.Add(shown.x).Add(shown.y).Add(shown.width).Add(shown.height);
                    h.Add(raw->DrawColor());
                } else if (auto* text = dynamic_cast<Text*>(g)) {
                    h.Add(text->Rendered()).Add(text->fontSize).Add(text->color);
                    h.Add(text->DrawColor().a).Add(text->GetTransform()->LossyScale().y);
                    // A text may run past its rectangle: count the whole width of the canvas
                    // and a line above and below.
                    const float line = text->fontSize * CanvasScaler::Scale();
                    // Only the box is widened, not the hash. With a font size of 40 and a scale of
                    // 0.5 it grows by 20 pixels at the top and the bottom.
                    minX = static_cast<float>(area_.x);
                    maxX = static_cast<float>(area_.x + area_.w);
                    minY -= line;
                    maxY += line;
                }
            }
            if (Slider* slider = info.slider) {
                h.Add(slider->Enabled()).Add(slider->NormalizedValue());
                h.Add(static_cast<int>(slider->direction)).Add(static_cast<bool>(slider->fillRect));
            }
            Add(v.object->InstanceId(), h.Value(), minX, minY, maxX, maxY);
            return true;
        });
    }
}

// `dirty` has a meaning only when the answer is Some; it may have been written to before None or
// All is returned.
SdlFrameSignature::Change SdlFrameSignature::Compare(const SdlFrameSignature& next,
                                                     SDL_Rect& dirty) const {
    if (!captured_ || !next.captured_ || global_ != next.global_) return Change::All;
    // Something came, went or changed its drawing order: the order of the whole frame differs.
    if (items_.size() != next.items_.size()) return Change::All;
    bool any = false;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item &a = items_[i], &b = next.items_[i];
        // Equal counts can still hide a swap or a replacement, so the ids must agree position by
        // position before the hashes are worth comparing.
        if (a.id != b.id) return Change::All;
        if (a.hash == b.hash && a.box.x == b.box.x && a.box.y == b.box.y && a.box.w == b.box.w &&
            a.box.h == b.box.h)
            continue;
        // Both boxes are needed: the old one to wipe the item from where it was, the new one to
        // draw it where it is now.
        Unite(dirty, a.box, any);
        Unite(dirty, b.box, any);
    }
    if (!any) return Change::None;
    SDL_Rect clipped;
    // The canvas area is part of the global hash, so area_ holds for both frames here. A change
    // wholly outside it needs no drawing.
    if (!SDL_IntersectRect(&dirty, &area_, &clipped)) return Change::None;
    // The limit below is half the canvas area. For 540 x 960, or 518400 pixels, a 400 x 600
    // rectangle doubles to 480000 and stays Some, while 540 x 500 doubles to 540000 and becomes
    // All. The products are 64-bit so that large windows cannot overflow them.
    dirty = clipped;
    // A large change is drawn whole: the partial path saves nothing there.
    if (static_cast<int64_t>(dirty.w) * dirty.h * 2 > static_cast<int64_t>(area_.w) * area_.h)
        return Change::All;
    return Change::Some;
}
