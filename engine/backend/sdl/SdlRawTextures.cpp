/*
 * Keeps one SDL texture per image key, uploads again when the image's version differs, and ages
 * out what is no longer asked for. Get stamps an entry with the frame counter, and EndFrame
 * advances that counter and drops stale entries, so it belongs once after each frame. Clear has to
 * run while the renderer still exists, because destroying an SDL renderer destroys its textures
 * too.
 */
#include "engine/backend/sdl/SdlRawTextures.h"

#include "engine/render/Texture2D.h"

namespace {
// Frames an unused texture is kept (a video's strip between two shows of it).
constexpr uint64_t kKeepFrames = 120;
}  // namespace

// The cache owns the returned texture. A later Get with a new version, EndFrame or Clear may
// destroy it, so callers should not hold on to it.
SDL_Texture* SdlRawTextures::Get(const Texture2D& image) {
    if (image.Pixels().empty()) return nullptr;
    Cached& entry = textures_[image.Key()];
    entry.lastUsed = frame_;
    if (entry.texture && entry.version == image.Version()) return entry.texture;
    // The texture is replaced, not updated in place, so the new pixels may have another size.
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      image.Width(), image.Height());
    entry.version = image.Version();
    if (!entry.texture) return nullptr;
    // The pitch of width * 4 requires tightly packed RGBA rows.
    SDL_UpdateTexture(entry.texture, nullptr, image.Pixels().data(), image.Width() * 4);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    return entry.texture;
}

void SdlRawTextures::EndFrame() {
    ++frame_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // An entry last used in frame 0 goes when the counter reaches 121. Its texture may be null
        // if creation failed.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRawTextures::Clear() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}
