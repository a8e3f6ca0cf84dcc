// An off-screen target of a given size that a video player draws its frames into: it shows a
// region of a decoded image (the current frame) until it is given another or released.
#pragma once

#include <memory>

#include "engine/render/Texture2D.h"

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TextureRegion Shown() const override;
    // Shows that region of `source` (kept alive while shown).
    void Show(std::shared_ptr<const Texture2D> source, int x, int y, int width, int height);
    // Shows nothing any more and lets go of the source.
    void Release();
    bool IsReleased() const { return !source_; }

private:
    int width_, height_;
    std::shared_ptr<const Texture2D> source_;
    int x_ = 0, y_ = 0, regionWidth_ = 0, regionHeight_ = 0;
    uint64_t version_ = 0;
};
