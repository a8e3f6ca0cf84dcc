#include "engine/backend/sdl/SdlDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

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
constexpr float kPi = 3.14159265358979f;

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Vector2 Map(const Vector2 c[4], float u, float v) {
    // c[0] lower-left, c[1] upper-left, c[3] lower-right: an affine map of the unit square.
    return c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
}

// Where a ray from the centre at `angle` leaves the unit square (or the inscribed circle).
Vector2 Boundary(SpriteShape shape, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    if (shape == SpriteShape::Circle) return {0.5f + 0.5f * dx, 0.5f + 0.5f * dy};
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + dx * k, 0.5f + dy * k};
}

// The outline of a shape in the unit square, counter-clockwise.
std::vector<Vector2> Outline(SpriteShape shape, float ru, float rv) {
    std::vector<Vector2> pts;
    if (shape == SpriteShape::Circle) {
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * i / n;
            pts.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
    } else if (shape == SpriteShape::RoundedRect && ru > 0 && rv > 0) {
        const int n = 8;
        const Vector2 centers[4] = {{1 - ru, rv}, {1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}};
        for (int c = 0; c < 4; ++c) {
            float start = -kPi / 2 + c * kPi / 2;
            for (int i = 0; i <= n; ++i) {
                float a = start + (kPi / 2) * i / n;
                pts.push_back({centers[c].x + ru * std::cos(a), centers[c].y + rv * std::sin(a)});
            }
        }
    } else {
        pts = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    return pts;
}

// Cuts a convex polygon to u in [u0, u1] and v in [v0, v1].
std::vector<Vector2> ClipBox(std::vector<Vector2> poly, float u0, float u1, float v0, float v1) {
    auto clip = [&](auto inside, auto cross) {
        std::vector<Vector2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        poly = std::move(out);
    };
    auto onU = [](float u) {
        return [u](Vector2 a, Vector2 b) {
            float t = (u - a.x) / (b.x - a.x);
            return Vector2{u, a.y + (b.y - a.y) * t};
        };
    };
    auto onV = [](float v) {
        return [v](Vector2 a, Vector2 b) {
            float t = (v - a.y) / (b.y - a.y);
            return Vector2{a.x + (b.x - a.x) * t, v};
        };
    };
    clip([&](Vector2 p) { return p.x >= u0; }, onU(u0));
    if (!poly.empty()) clip([&](Vector2 p) { return p.x <= u1; }, onU(u1));
    if (!poly.empty()) clip([&](Vector2 p) { return p.y >= v0; }, onV(v0));
    if (!poly.empty()) clip([&](Vector2 p) { return p.y <= v1; }, onV(v1));
    return poly;
}

// Where a sprite stands: the height of its object's parent (a fighter's feet), not of the
// part that bobs or lunges.
float GroundY(const SpriteRenderer* s) {
    const Transform* t = s->GetTransform();
    return (t->Parent() ? t->Parent() : t)->Position().y + s->drawOffset.y;
}

void CanvasCornersToScreen(const Vector2 in[4], Vector2 out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = CanvasScaler::CanvasToScreen(in[i]);
}
}  // namespace

void SdlDraw::Fan(Vector2 center, const std::vector<Vector2>& ring, Color color, bool closed,
                  SDL_Texture* texture, Vector2 centerUv, const std::vector<Vector2>* ringUv) {
    if (ring.size() < 2 || color.a <= 0) return;
    SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    vertices_.push_back({{center.x, center.y}, c, {centerUv.x, centerUv.y}});
    for (size_t i = 0; i < ring.size(); ++i) {
        Vector2 t = ringUv ? (*ringUv)[i] : Vector2{};
        vertices_.push_back({{ring[i].x, ring[i].y}, c, {t.x, t.y}});
    }
    int n = static_cast<int>(ring.size());
    for (int i = 0; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, i + 1, i + 2});
    if (closed) indices_.insert(indices_.end(), {0, n, 1});
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlDraw::DrawShape(SpriteShape shape, float ru, float rv, const Vector2 corners[4],
                        Color color, int fillMethod, float fillAmount, int fillOrigin,
                        bool clockwise, const ArtFace* art) {
    fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillAmount <= 0 || color.a <= 0) return;
    // Art brings its own outline: its picture fills the whole square.
    if (art) shape = SpriteShape::Rect;
    if (art && (fillMethod < 0 || fillAmount >= 1) && CopyUpright(corners, color, *art)) return;
    std::vector<Vector2> uv;
    bool pie = false;
    Vector2 centre{0.5f, 0.5f};
    if (fillMethod < 0 || fillAmount >= 1) {
        uv = Outline(shape, ru, rv);
    } else if (fillMethod == static_cast<int>(FillMethod::Horizontal)) {
        uv = fillOrigin == 1 ? ClipBox(Outline(shape, ru, rv), 1 - fillAmount, 1, 0, 1)
                             : ClipBox(Outline(shape, ru, rv), 0, fillAmount, 0, 1);
    } else if (fillMethod == static_cast<int>(FillMethod::Vertical)) {
        uv = fillOrigin == 1 ? ClipBox(Outline(shape, ru, rv), 0, 1, 1 - fillAmount, 1)
                             : ClipBox(Outline(shape, ru, rv), 0, 1, 0, fillAmount);
    } else {
        // Radial fills sweep from the origin side around the centre.
        static const float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
        float start = kStart[std::clamp(fillOrigin, 0, 3)];
        float sweep = 2 * kPi * fillAmount * (clockwise ? -1 : 1);
        int steps = std::max(2, static_cast<int>(48 * fillAmount));
        for (int i = 0; i <= steps; ++i) uv.push_back(Boundary(shape, start + sweep * i / steps));
        pie = true;
    }
    if (uv.size() < 3 && !pie) return;
    std::vector<Vector2> ring;
    ring.reserve(uv.size());
    Vector2 mid{};
    for (auto& p : uv) {
        ring.push_back(Map(corners, p.x, p.y));
        mid += p;
    }
    // A convex outline fans from its middle; a pie from the centre it sweeps around.
    Vector2 at = pie ? centre : mid / static_cast<float>(uv.size());
    if (!art) {
        Fan(Map(corners, at.x, at.y), ring, color, !pie);
        return;
    }
    // Texture coordinates run down from the top-left; the unit square runs up.
    auto tex = [&](Vector2 p) {
        return Vector2{art->flipX ? 1 - p.x : p.x, art->flipY ? p.y : 1 - p.y};
    };
    std::vector<Vector2> ringUv;
    ringUv.reserve(uv.size());
    for (auto& p : uv) ringUv.push_back(tex(p));
    Fan(Map(corners, at.x, at.y), ring, color, !pie, art->texture, tex(at), &ringUv);
    if (art->flash > 0) {
        // The hit flash: the same picture again, added in white.
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(art->texture, &mode);
        SDL_SetTextureBlendMode(art->texture, SDL_BLENDMODE_ADD);
        Color white{1, 1, 1, std::clamp(art->flash, 0.0f, 1.0f) * color.a};
        Fan(Map(corners, at.x, at.y), ring, white, !pie, art->texture, tex(at), &ringUv);
        SDL_SetTextureBlendMode(art->texture, mode);
    }
}

bool SdlDraw::CopyUpright(const Vector2 corners[4], Color color, const ArtFace& art) {
    // Corners 0-1 run up the picture's left side and 0-3 along its bottom: upright when those
    // sides are vertical and horizontal on screen (mirrored or not).
    constexpr float kSlack = 0.01f;
    auto same = [](float a, float b) { return std::abs(a - b) <= kSlack; };
    if (!same(corners[0].x, corners[1].x) || !same(corners[3].x, corners[2].x) ||
        !same(corners[0].y, corners[3].y) || !same(corners[1].y, corners[2].y))
        return false;
    const float left = std::min(corners[0].x, corners[3].x);
    const float top = std::min(corners[0].y, corners[1].y);
    const SDL_FRect target{left, top, std::abs(corners[3].x - corners[0].x),
                           std::abs(corners[1].y - corners[0].y)};
    if (target.w <= 0 || target.h <= 0) return true;
    // The picture's top row is drawn at the screen's top unless the square or the art is
    // mirrored; its left column likewise.
    const bool mirroredX = (corners[3].x < corners[0].x) != art.flipX;
    const bool mirroredY = (corners[1].y > corners[0].y) != art.flipY;
    const auto flip = static_cast<SDL_RendererFlip>((mirroredX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (mirroredY ? SDL_FLIP_VERTICAL : 0));
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    // A copy is the software renderer's fast path; the triangles of a fan are not.
    auto copy = [&](Color c) {
        SDL_SetTextureColorMod(art.texture, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(art.texture, byte(c.a));
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(renderer_, art.texture, nullptr, &target);
        else
            SDL_RenderCopyExF(renderer_, art.texture, nullptr, &target, 0, nullptr, flip);
    };
    copy(color);
    if (art.flash > 0) {
        // The hit flash: the same picture again, added in white.
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(art.texture, &mode);
        SDL_SetTextureBlendMode(art.texture, SDL_BLENDMODE_ADD);
        copy({1, 1, 1, std::clamp(art.flash, 0.0f, 1.0f) * color.a});
        SDL_SetTextureBlendMode(art.texture, mode);
    }
    // Geometry takes its colour from its vertices: the texture is left unmodulated for it.
    SDL_SetTextureColorMod(art.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(art.texture, 255);
    return true;
}

void SdlDraw::DrawSliced(SDL_Texture* texture, const SliceBorder& b, Vector2 native,
                         const Vector2 corners[4], float w, float h, float unitX, float unitY,
                         Color color) {
    // The borders as parts of the drawn rectangle; a rectangle smaller than its two borders
    // shrinks them alike, as the corners would otherwise overlap.
    float left = b.left * unitX / w, right = b.right * unitX / w;
    float bottom = b.bottom * unitY / h, top = b.top * unitY / h;
    if (float across = left + right; across > 1) left /= across, right /= across;
    if (float up = bottom + top; up > 1) bottom /= up, top /= up;
    const float u[4] = {0, left, 1 - right, 1};
    const float v[4] = {0, bottom, 1 - top, 1};
    // The same cuts in the picture, whose y runs down from its top.
    const float tu[4] = {0, b.left / native.x, 1 - b.right / native.x, 1};
    const float tv[4] = {1, 1 - b.bottom / native.y, b.top / native.y, 0};
    // A stretched piece would blend in the texels beyond its cut over its whole stretch: its
    // picture starts half a texel inside the cut.
    int texW = 1, texH = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    auto inset = [](float a, float b, float half) {
        return b - a > 2 * half ? std::pair{a + half, b - half}
                                : std::pair{(a + b) / 2, (a + b) / 2};
    };
    SDL_Color c = ToSdl(color);
    vertices_.clear();
    indices_.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            auto [s0, s1] = i == 1 ? inset(tu[1], tu[2], 0.5f / texW) : std::pair{tu[i], tu[i + 1]};
            // Down the picture the middle row runs from its lower cut up to its upper one.
            auto [t1, t0] = j == 1 ? inset(tv[2], tv[1], 0.5f / texH) : std::pair{tv[j + 1], tv[j]};
            const int first = static_cast<int>(vertices_.size());
            const Vector2 quad[4] = {Map(corners, u[i], v[j]), Map(corners, u[i], v[j + 1]),
                                     Map(corners, u[i + 1], v[j + 1]),
                                     Map(corners, u[i + 1], v[j])};
            const Vector2 uv[4] = {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}};
            for (int k = 0; k < 4; ++k)
                vertices_.push_back(
                    {{quad[k].x, quad[k].y},
                     c,
                     {std::clamp(uv[k].x, 0.0f, 1.0f), std::clamp(uv[k].y, 0.0f, 1.0f)}});
            indices_.insert(indices_.end(),
                            {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SdlDraw::DrawImage(const Image& image, const Vector2 screen[4], Vector2 localSize) {
    SpriteLook look = Palette::Find(image.sprite);
    Vector2 corners[4] = {screen[0], screen[1], screen[2], screen[3]};
    float w = Vector2::Distance(screen[0], screen[3]), h = Vector2::Distance(screen[0], screen[1]);
    if (image.preserveAspect && look.nativeSize.x > 0 && look.nativeSize.y > 0 && w > 0 && h > 0) {
        float want = look.nativeSize.x / look.nativeSize.y, have = w / h;
        float su = want < have ? want / have : 1, sv = want < have ? 1 : have / want;
        float u0 = (1 - su) / 2, v0 = (1 - sv) / 2;
        Vector2 m[4] = {Map(screen, u0, v0), Map(screen, u0, v0 + sv),
                        Map(screen, u0 + su, v0 + sv), Map(screen, u0 + su, v0)};
        for (int i = 0; i < 4; ++i) corners[i] = m[i];
        w *= su;
        h *= sv;
    }
    int method = image.type == ImageType::Filled ? static_cast<int>(image.fillMethod) : -1;
    float amount = image.type == ImageType::Filled ? image.fillAmount : 1;
    bool grey = image.grayscale >= 0.5f;
    // A frame drawn whole keeps its corners: its picture is rasterised at the size its border
    // is drawn and cut in nine.
    if (method < 0 && !image.preserveAspect && look.slice.Any() && localSize.x > 0 &&
        localSize.y > 0 && w > 0 && h > 0) {
        // The border is measured on the art, whose units are canvas units.
        auto art = sprites_.ArtSize(image.sprite);
        if (art && art->first > 0 && art->second > 0) {
            Vector2 native{static_cast<float>(art->first), static_cast<float>(art->second)};
            float unitX = w / localSize.x, unitY = h / localSize.y;
            if (SDL_Texture* texture =
                    sprites_.Get(image.sprite, native.x * unitX, native.y * unitY, grey)) {
                DrawSliced(texture, look.slice, native, corners, w, h, unitX, unitY,
                           image.DrawColor());
                return;
            }
        }
    }
    if (SDL_Texture* texture = sprites_.Get(image.sprite, w, h, grey)) {
        // The picture carries its own colours: only the tint (and the groups' alpha) apply.
        ArtFace art{texture};
        DrawShape(SpriteShape::Rect, 0, 0, corners, image.DrawColor(), method, amount,
                  image.fillOrigin, image.fillClockwise, &art);
        return;
    }
    // The model's own answer (palette, tint, grey, canvas groups), so the window cannot drift
    // from what the tree says.
    Color c = image.FinalColor();
    float k = CanvasScaler::Scale();
    float radius = std::min(look.cornerRadius * k, std::min(w, h) / 2);
    float ru = w > 0 ? radius / w : 0, rv = h > 0 ? radius / h : 0;
    DrawShape(look.shape, ru, rv, corners, c, method, amount, image.fillOrigin,
              image.fillClockwise);
}

void SdlDraw::DrawRawImage(const RawImage& image, const Vector2 screen[4]) {
    TextureRegion shown = image.Shown();
    if (!shown.image || shown.width <= 0 || shown.height <= 0) return;
    SDL_Texture* texture = rawTextures_.Get(*shown.image);
    if (!texture) return;
    float minX = screen[0].x, maxX = screen[0].x, minY = screen[0].y, maxY = screen[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, screen[i].x), maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y), maxY = std::max(maxY, screen[i].y);
    }
    Color c = image.DrawColor();
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_SetTextureColorMod(texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(texture, byte(c.a));
    SDL_Rect source{shown.x, shown.y, shown.width, shown.height};
    SDL_FRect target{minX, minY, maxX - minX, maxY - minY};
    SDL_RenderCopyF(renderer_, texture, &source, &target);
}

void SdlDraw::DrawSliderBar(const Slider& slider, const Vector2 screen[4], float alpha,
                            bool track) {
    float h = Vector2::Distance(screen[0], screen[1]), w = Vector2::Distance(screen[0], screen[3]);
    float r = std::min(w, h) / 2;
    float ru = w > 0 ? r / w : 0, rv = h > 0 ? r / h : 0;
    if (track)
        DrawShape(SpriteShape::RoundedRect, ru, rv, screen, {0.05f, 0.08f, 0.1f, 0.9f * alpha}, -1,
                  1, 0, true);
    int method = 0, origin = 0;
    switch (slider.direction) {
        case SliderDirection::LeftToRight:
            break;
        case SliderDirection::RightToLeft:
            origin = 1;
            break;
        case SliderDirection::BottomToTop:
            method = 1;
            break;
        case SliderDirection::TopToBottom:
            method = 1, origin = 1;
            break;
    }
    DrawShape(SpriteShape::RoundedRect, ru, rv, screen, {0.18f, 0.8f, 0.44f, alpha}, method,
              slider.NormalizedValue(), origin, true);
}

void SdlDraw::SetClip(bool clipped, const SDL_Rect& clip) {
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, &canvasArea_);
        return;
    }
    SDL_Rect r;
    if (!SDL_IntersectRect(&clip, &canvasArea_, &r)) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDraw::DrawCanvas(Canvas* canvas) {
    WalkCanvas(canvas, [&](const UIVisit& v) {
        if (!v.rect) return true;
        if (v.clipped) {
            Vector2 a = CanvasScaler::CanvasToScreen(v.clip.Min());
            Vector2 b = CanvasScaler::CanvasToScreen(v.clip.Max());
            SDL_Rect clip{static_cast<int>(std::floor(std::min(a.x, b.x))),
                          static_cast<int>(std::floor(std::min(a.y, b.y))),
                          static_cast<int>(std::ceil(std::fabs(b.x - a.x))),
                          static_cast<int>(std::ceil(std::fabs(b.y - a.y)))};
            SetClip(true, clip);
            if (clip.w <= 0 || clip.h <= 0) return true;
        } else {
            SetClip(false, {});
        }
        Vector2 canvasCorners[4], screen[4];
        v.canvas->CanvasCorners(v, canvasCorners);
        CanvasCornersToScreen(canvasCorners, screen);
        bool drewGraphic = false;
        const UIElementInfo& info = UIElements::Of(v.object);
        // Copied: drawing reads texts, and nothing it calls may change the object's components.
        std::vector<Graphic*> graphics = info.graphics;
        Slider* slider = info.slider;
        for (Graphic* g : graphics) {
            if (!g->Enabled()) continue;
            drewGraphic = true;
            if (auto* image = dynamic_cast<Image*>(g)) {
                DrawImage(*image, screen, v.localRect.Size());
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                DrawRawImage(*raw, screen);
            } else if (auto* text = dynamic_cast<Text*>(g)) {
                std::string shown = text->Rendered();
                float minX = screen[0].x, maxX = screen[0].x, minY = screen[0].y,
                      maxY = screen[0].y;
                for (int i = 1; i < 4; ++i) {
                    minX = std::min(minX, screen[i].x), maxX = std::max(maxX, screen[i].x);
                    minY = std::min(minY, screen[i].y), maxY = std::max(maxY, screen[i].y);
                }
                float scaleY = std::fabs(text->GetTransform()->LossyScale().y);
                float px = text->fontSize * CanvasScaler::Scale() * scaleY;
                if (v.canvas->renderMode == RenderMode::WorldSpace) {
                    // World units: the size follows the text's height on screen.
                    Vector2 c0 = Canvas::WorldToCanvasPoint({0, 0, 0});
                    Vector2 c1 = Canvas::WorldToCanvasPoint({0, 1, 0});
                    px *= std::fabs(c1.y - c0.y);
                }
                Color base = text->color;
                base.a = 1;
                text_.Draw(renderer_, *text, shown, SDL_FRect{minX, minY, maxX - minX, maxY - minY},
                           px, base, text->DrawColor().a);
            }
        }
        if (slider && slider->Enabled() && !slider->fillRect)
            DrawSliderBar(*slider, screen, v.alpha, !drewGraphic);
        return true;
    });
    SDL_RenderSetClipRect(renderer_, &canvasArea_);
}

SdlDraw::LineLook SdlDraw::LookOf(const std::string& texture) {
    if (texture.rfind("electric", 0) == 0) return LineLook::Electric;
    if (texture.rfind("laser", 0) == 0) return LineLook::Beam;
    return LineLook::Flat;
}

void SdlDraw::DrawLine(const LineRenderer& line, float unit,
                       const std::function<Vector2(Vector3)>& toScreen) {
    const size_t n = line.positions.size();
    if (n < 2) return;
    const LineLook look = LookOf(line.material.mainTexture);
    // The points on screen with the line's width there, in pixels; the width runs from the
    // start's to the end's along the points.
    struct Point {
        Vector2 at;
        float width;
    };
    std::vector<Point> points;
    points.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n - 1);
        points.push_back({toScreen(line.positions[i]),
                          (line.startWidth + (line.endWidth - line.startWidth) * k) * unit});
    }
    if (look == LineLook::Electric) {
        // A bolt: each stretch broken into short zigzags whose bends come from the frame's
        // name, so the line crackles as its frames change.
        uint32_t seed = 2166136261u;
        for (char c : line.material.mainTexture)
            seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
        auto jitter = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        };
        std::vector<Point> bolt;
        for (size_t i = 0; i + 1 < n; ++i) {
            const Point a = points[i], b = points[i + 1];
            const float length = Vector2::Distance(a.at, b.at);
            const float width = std::max(1.0f, std::max(a.width, b.width));
            const int pieces = std::clamp(static_cast<int>(length / (width * 3)), 1, 24);
            const Vector2 d = length > 0 ? (b.at - a.at) / length : Vector2{1, 0};
            const Vector2 across{-d.y, d.x};
            bolt.push_back(a);
            for (int j = 1; j < pieces; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(pieces);
                bolt.push_back({a.at + (b.at - a.at) * t + across * (jitter() * width * 1.5f),
                                a.width + (b.width - a.width) * t});
            }
        }
        bolt.push_back(points.back());
        points = std::move(bolt);
    }
    // A band of the line's colour (blended from start to end) over every stretch, `scale`
    // times its width, with `alpha` of its opacity; `white` draws it white-hot instead.
    auto band = [&](float scale, float alpha, bool white) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Point a = points[i], b = points[i + 1];
            const Vector2 d = (b.at - a.at).Normalized();
            if (d.x == 0 && d.y == 0) continue;
            const Vector2 across{-d.y, d.x};
            const Vector2 na = across * (a.width * scale / 2), nb = across * (b.width * scale / 2);
            const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(points.size() - 1);
            Color c =
                white ? Color{1, 1, 1, line.color.a} : Color::Lerp(line.color, line.endColor, k);
            c.a *= alpha;
            const Vector2 quad[4] = {a.at - na, a.at + na, b.at + nb, b.at - nb};
            Fan((quad[0] + quad[1] + quad[2] + quad[3]) / 4.0f,
                {quad[0], quad[1], quad[2], quad[3]}, c, true);
        }
    };
    if (look == LineLook::Flat) {
        band(1, 1, false);
        return;
    }
    // A laser and a bolt glow around a white-hot core: a soft halo fading outwards.
    band(2.4f, 0.18f, false);
    band(1.7f, 0.3f, false);
    band(1, 1, false);
    band(0.4f, 0.9f, true);
}

void SdlDraw::DrawWorld() {
    struct Item {
        int order;
        uint64_t id;
        Component* c;
        // Height on the ground: of equal orders, what stands lower is nearer and drawn later.
        float depth = 0;
    };
    std::vector<Item> items;
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (!scene->IsActivated()) continue;
        for (GameObject* root : scene->RootObjects()) {
            for (auto* s : root->GetComponentsInChildren<SpriteRenderer>())
                if (s->IsActiveAndEnabled())
                    items.push_back({s->sortingOrder, s->InstanceId(), s, GroundY(s)});
            for (auto* l : root->GetComponentsInChildren<LineRenderer>())
                if (l->IsActiveAndEnabled()) items.push_back({l->sortingOrder, l->InstanceId(), l});
            for (auto* p : root->GetComponentsInChildren<ParticleEmitter>())
                if (p->IsActiveAndEnabled() && p->IsPlaying())
                    items.push_back({1000, p->InstanceId(), p});
        }
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
    });
    auto toScreen = [](Vector3 world) {
        return CanvasScaler::CanvasToScreen(Canvas::WorldToCanvasPoint(world));
    };
    for (auto& item : items) {
        if (auto* s = dynamic_cast<SpriteRenderer*>(item.c)) {
            Transform* t = s->GetTransform();
            float hw = s->size.x / 2, hh = s->size.y / 2;
            const Vector3 shift{s->drawOffset.x, s->drawOffset.y, 0};
            Vector2 corners[4] = {toScreen(t->TransformPoint({-hw, -hh, 0}) + shift),
                                  toScreen(t->TransformPoint({-hw, hh, 0}) + shift),
                                  toScreen(t->TransformPoint({hw, hh, 0}) + shift),
                                  toScreen(t->TransformPoint({hw, -hh, 0}) + shift)};
            float w = Vector2::Distance(corners[0], corners[3]),
                  h = Vector2::Distance(corners[0], corners[1]);
            if (SDL_Texture* texture = sprites_.Get(s->sprite, w, h)) {
                ArtFace art{texture, s->flipX, s->flipY,
                            s->material.GetFloat(Material::kFlashAmount)};
                DrawShape(SpriteShape::Rect, 0, 0, corners, s->color, -1, 1, 0, true, &art);
                continue;
            }
            SpriteLook look = Palette::Find(s->sprite);
            Color c = Multiply(look.color, s->color);
            float radius = std::min(w, h) * 0.15f;
            DrawShape(look.shape, w > 0 ? radius / w : 0, h > 0 ? radius / h : 0, corners, c, -1, 1,
                      0, true);
        } else if (auto* l = dynamic_cast<LineRenderer*>(item.c)) {
            DrawLine(*l, std::fabs(toScreen({0, 1, 0}).y - toScreen({0, 0, 0}).y), toScreen);
        } else if (auto* p = dynamic_cast<ParticleEmitter*>(item.c)) {
            // A ring of dots that spreads and fades over the burst.
            float life = p->startLifetime > 0 ? p->startLifetime : 1;
            float t = std::fmod(p->Elapsed(), life) / life;
            Vector3 at = p->GetTransform()->Position();
            float unit = std::fabs(toScreen({0, 1, 0}).y - toScreen({0, 0, 0}).y);
            float r = p->size * unit / 2;
            Color c = p->color;
            c.a *= 1 - t;
            for (int i = 0; i < 8; ++i) {
                float a = 2 * kPi * i / 8 + p->InstanceId() % 7;
                Vector2 centre =
                    toScreen(at + Vector3{std::cos(a), std::sin(a), 0} * (p->spread * t));
                Vector2 dot[4] = {centre + Vector2{-r, r}, centre + Vector2{-r, -r},
                                  centre + Vector2{r, -r}, centre + Vector2{r, r}};
                DrawShape(SpriteShape::Circle, 0, 0, dot, c, -1, 1, 0, true);
            }
        }
    }
}

SdlDraw::Drawn SdlDraw::Frame() {
    Canvas::UpdateCanvases();
    Rect area = CanvasScaler::CanvasArea();
    canvasArea_ = {static_cast<int>(std::lround(area.x)), static_cast<int>(std::lround(area.y)),
                   static_cast<int>(std::lround(area.width)),
                   static_cast<int>(std::lround(area.height))};
    // Nothing is drawn when the frame would look like the one on screen; a small change is
    // drawn again only inside the rectangle it covers.
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    SdlFrameSignature next;
    next.Capture(canvasArea_, outputW, outputH);
    SDL_Rect dirty{};
    SdlFrameSignature::Change change =
        invalidated_ ? SdlFrameSignature::Change::All : shown_.Compare(next, dirty);
    shown_ = std::move(next);
    invalidated_ = false;
    // (A frame not drawn uses no cached text or art, and does not age them either.)
    if (change == SdlFrameSignature::Change::None) return Drawn::Nothing;
    const bool part = change == SdlFrameSignature::Change::Some && partialAllowed_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (part) {
        // Everything below draws clipped to the canvas area, which is narrowed to the change.
        dirty_ = dirty;
        canvasArea_ = dirty;
    } else {
        dirty_ = {0, 0, outputW, outputH};
        SDL_Color lb = ToSdl(kLetterbox);
        SDL_SetRenderDrawColor(renderer_, lb.r, lb.g, lb.b, 255);
        SDL_RenderClear(renderer_);
    }
    Color bg = kBackground;
    if (Camera* cam = Camera::Main()) bg = cam->backgroundColor;
    SDL_Color b = ToSdl(bg);
    SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
    SDL_RenderFillRect(renderer_, &canvasArea_);
    SDL_RenderSetClipRect(renderer_, &canvasArea_);
    DrawWorld();
    for (Canvas* c : Canvas::DrawOrder()) DrawCanvas(c);
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
    sprites_.EndFrame();
    rawTextures_.EndFrame();
    return part ? Drawn::Part : Drawn::Whole;
}
