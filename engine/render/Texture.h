// Pictures that UI elements show: decoded images (`Texture2D`) and targets a player draws
// into (`RenderTexture`). What a texture shows right now is a region of a decoded image.
#pragma once

#include <cstdint>

class Texture2D;

// A region of pixels of a decoded image, origin top left.
struct TextureRegion {
    const Texture2D* image = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    // Changes whenever the pixels behind the region may have changed.
    uint64_t version = 0;
};

class Texture {
public:
    Texture();
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // What is shown now; an empty region (no image) shows nothing.
    virtual TextureRegion Shown() const = 0;
    // Unique per texture for the life of the process (the window's cache key).
    uint64_t Key() const { return key_; }

private:
    uint64_t key_;
};
