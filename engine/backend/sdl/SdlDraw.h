// Draws one frame of the game in the window: the world's sprites, lines and particles through
// the camera, then every canvas in sorting order exactly as the UI tree holds it.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlFrameSignature.h"
#include "engine/backend/sdl/SdlRawTextures.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/backend/sdl/SdlText.h"
#include "engine/math/Vector.h"
#include "engine/ui/Palette.h"

class Canvas;
class Image;
class LineRenderer;
class RawImage;
class Slider;
struct UIVisit;

class SdlDraw {
public:
    explicit SdlDraw(SDL_Renderer* renderer)
        : renderer_(renderer), sprites_(renderer), rawTextures_(renderer) {}

    bool OpenText(std::string& error) { return text_.Open(error); }
    void Close() {
        text_.Close();
        sprites_.Clear();
        rawTextures_.Clear();
    }
    enum class Drawn { Nothing, Part, Whole };
    // The frame (layout pass first), drawn only where it differs from the one before: Nothing
    // when it looks the same, Part when only `DirtyRect()` was drawn again (only when partial
    // drawing is allowed), else Whole. The caller presents what was drawn.
    Drawn Frame();
    SDL_Rect DirtyRect() const { return dirty_; }
    // Partial frames need a renderer whose picture survives a present (the software one).
    void AllowPartialFrames(bool allow) { partialAllowed_ = allow; }
    // The next frame is drawn whole (the window was uncovered or resized).
    void Invalidate() { invalidated_ = true; }

    // Colour used around the canvas when the window's shape differs from it.
    static constexpr Color kLetterbox{0.05f, 0.05f, 0.06f, 1};
    // Behind everything when there is no camera.
    static constexpr Color kBackground{0.11f, 0.14f, 0.19f, 1};

private:
    // A sprite's picture as drawn: the texture, mirrored or not, and the hit flash (0 to 1).
    struct ArtFace {
        SDL_Texture* texture = nullptr;
        bool flipX = false, flipY = false;
        float flash = 0;
    };
    // Draws a whole picture over an upright rectangle as one copy; false (nothing drawn) when
    // the corners are turned or sheared.
    bool CopyUpright(const Vector2 corners[4], Color color, const ArtFace& art);
    void DrawWorld();
    void DrawCanvas(Canvas* canvas);
    // `localSize`: the image's rectangle in its own units, which tells how many window pixels
    // a unit of its sprite's border covers.
    void DrawImage(const Image& image, const Vector2 corners[4], Vector2 localSize);
    // A nine-slice frame's picture (`native` units across, cut at `border`) over a
    // parallelogram `w` x `h` pixels, with `unitX`, `unitY` pixels per unit of the border.
    void DrawSliced(SDL_Texture* texture, const SliceBorder& border, Vector2 native,
                    const Vector2 corners[4], float w, float h, float unitX, float unitY,
                    Color color);
    void DrawRawImage(const RawImage& image, const Vector2 corners[4]);
    void DrawSliderBar(const Slider& slider, const Vector2 corners[4], float alpha, bool track);
    // A shape in the unit square (u right, v up) mapped onto a parallelogram of window points
    // (lower-left, upper-left, upper-right, lower-right), filled part way as an image would be;
    // with `art`, its picture is mapped onto the square instead of a flat colour.
    void DrawShape(SpriteShape shape, float radiusU, float radiusV, const Vector2 corners[4],
                   Color color, int fillMethod, float fillAmount, int fillOrigin, bool clockwise,
                   const ArtFace* art = nullptr);
    void Fan(Vector2 center, const std::vector<Vector2>& ring, Color color, bool closed,
             SDL_Texture* texture = nullptr, Vector2 centerUv = {},
             const std::vector<Vector2>* ringUv = nullptr);
    void SetClip(bool clipped, const SDL_Rect& clip);
    // How a line is drawn, from its texture's name: a laser ("laser...") and an electric line
    // ("electric...", a bolt that changes with each frame's name) glow around a white core;
    // any other is a flat band of its colour.
    enum class LineLook { Flat, Beam, Electric };
    static LineLook LookOf(const std::string& texture);
    // `unit`: window pixels per world unit; `toScreen`: a world point's window point.
    void DrawLine(const LineRenderer& line, float unit,
                  const std::function<Vector2(Vector3)>& toScreen);

    SDL_Renderer* renderer_;
    SdlText text_;
    SdlSpriteCache sprites_;
    SdlRawTextures rawTextures_;
    SdlFrameSignature shown_;
    SDL_Rect dirty_{};
    bool partialAllowed_ = false;
    bool invalidated_ = true;
    SDL_Rect canvasArea_{};
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};
