// A decoded image: RGBA pixels, rows top to bottom. PNG bytes are checked against the limits
// (size of the bytes, width and height from the header) before anything is decoded, so a
// hostile file can neither exhaust memory nor reach the decoder with a bad header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

class Texture2D : public Texture {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr size_t kMaxBytes = 8u << 20;

    Texture2D() = default;
    Texture2D(int width, int height);

    // Replaces the pixels with the decoded PNG. False with the reason in `error` (the texture
    // unchanged) for bytes over `maxBytes`, a side over kMaxSide, or bytes that do not decode.
    bool LoadImage(std::string_view bytes, std::string* error = nullptr,
                   size_t maxBytes = kMaxBytes);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TextureRegion Shown() const override;
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the image.
    uint32_t GetPixel(int x, int y) const;
    // Increases with every change of the pixels.
    uint64_t Version() const { return version_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 0;
};
