/*
 * Draws one frame with SdlDraw into a memory surface through a software renderer and saves that
 * surface as PNG. The shared CanvasScaler takes on the picture's size for the drawing and is set
 * to the canvas size afterwards, also when saving fails. The surface must outlive its renderer,
 * and the renderer must outlive the SdlDraw.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/backend/sdl/SdlDraw.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

bool SdlScreenshot::Capture(const std::filesystem::path& file, int width, int height,
                            std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "the picture needs a size";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    // Set only after the surface and the renderer exist, so the early returns above leave the
    // shared size untouched.
    CanvasScaler::SetScreenSize(width, height);
    bool ok = true;
    {
        // The block ends the life of `draw` before the renderer it uses is destroyed.
        SdlDraw draw(renderer);
        std::string textError;
        // Missing text support is only logged: the picture is still written, without its texts.
        if (!draw.OpenText(textError))
            Log::Warning("Screenshot: texts are not drawn: {}", textError);
        draw.Frame();
        // SDL may batch drawing commands; presenting carries them out, so the surface holds the
        // finished picture before it is saved.
        SDL_RenderPresent(renderer);
        if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
            error = std::string("cannot write ") + file.string() + ": " + IMG_GetError();
            ok = false;
        }
        draw.Close();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    // Back to the headless screen, so that canvas and screen units agree again.
    CanvasScaler::SetScreenSize(static_cast<int>(RectTransform::kCanvasWidth),
                                static_cast<int>(RectTransform::kCanvasHeight));
    return ok;
}
