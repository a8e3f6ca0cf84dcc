// What one frame would draw, summed up without drawing it: for every world sprite, line,
// particle burst and UI element a fingerprint of what it draws and the window rectangle it
// covers. Two frames with the same summary look the same, so the window need not draw the
// second; when only a few items changed, only the rectangle they cover needs drawing again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

class SdlFrameSignature {
public:
    struct Item {
        uint64_t id = 0;
        uint64_t hash = 0;
        SDL_Rect box{};
    };

    // Reads the scene and the canvases as the drawing pass would, after the layout pass.
    void Capture(const SDL_Rect& canvasArea, int outputW, int outputH);

    enum class Change { None, Some, All };
    // How `next` differs from this one (the frame before it); for Some, `dirty` is the part
    // of the window that must be drawn again.
    Change Compare(const SdlFrameSignature& next, SDL_Rect& dirty) const;

    bool Empty() const { return !captured_; }

private:
    void Add(uint64_t id, uint64_t hash, float minX, float minY, float maxX, float maxY);

    std::vector<Item> items_;
    // The window's size, the canvas area, the camera and the background.
    uint64_t global_ = 0;
    SDL_Rect area_{};
    bool captured_ = false;
};
