// The window's copies of decoded images (raw images, video strips): one SDL texture per image,
// made again when its pixels change and dropped when unused for a while.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>

class Texture2D;

class SdlRawTextures {
public:
    explicit SdlRawTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRawTextures() { Clear(); }
    SdlRawTextures(const SdlRawTextures&) = delete;
    SdlRawTextures& operator=(const SdlRawTextures&) = delete;

    // The texture of the image's current pixels; null when it has none or SDL refuses it.
    SDL_Texture* Get(const Texture2D& image);
    void EndFrame();
    void Clear();

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::map<uint64_t, Cached> textures_;
    uint64_t frame_ = 0;
};
