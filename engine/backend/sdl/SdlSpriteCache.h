// The sprites' art in the window: a sprite name resolves to content/art/<name>.svg (or .png),
// decoded by SDL2_image, rasterised once per drawn size and kept as a texture. A name without
// art (or with a file that does not decode) is drawn as its palette shape, with one warning.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

class SdlSpriteCache {
public:
    explicit SdlSpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The art file of a sprite name in the content folder (the SVG before the PNG), or nothing.
    // Names that could leave the art folder (a separator, "..") have none.
    static std::optional<std::filesystem::path> ArtFile(const std::string& sprite);
    // Decodes an art file at `width` x `height` pixels (an SVG is rasterised at that size, a PNG
    // is read at its own); null with the reason when it cannot be read. Needs no window.
    static SDL_Surface* Decode(const std::filesystem::path& file, int width, int height,
                               std::string& error);
    // The natural size of an art file (an SVG's width and height), or nothing.
    static std::optional<std::pair<int, int>> NaturalSize(const std::filesystem::path& file);
    // Where large rasterisations are kept between runs (empty, the default: nowhere). A full
    // window's background takes nanosvg tens of milliseconds and its pixels a millisecond to
    // read back. A kept picture is named by its art's bytes, its size and the SDL_image
    // version, so it is never one of an older art file; one that does not read back whole
    // is rasterised again. At most a dozen are kept, the oldest dropped first.
    static void SetDiskCache(const std::filesystem::path& folder);
    // The smallest rasterisation (in pixels) kept on disk: smaller ones are quicker to redo.
    static constexpr int kDiskCacheMinPixels = 512 * 512;
    static constexpr size_t kDiskCacheMaxFiles = 12;

    // The texture of `sprite` for drawing at about `width` x `height` output pixels (sizes
    // are rounded up to steps so that a tween does not rasterise every frame), optionally in
    // grey; null when the sprite has no usable art.
    SDL_Texture* Get(const std::string& sprite, float width, float height, bool grey = false);
    // Whether `sprite` has usable art (looked up once per name).
    bool HasArt(const std::string& sprite);
    // The natural size of `sprite`'s art (read once per name), or nothing without art.
    std::optional<std::pair<int, int>> ArtSize(const std::string& sprite);
    // Drops textures not used for a while; called once per frame.
    void EndFrame();
    void Clear();

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    const std::filesystem::path* FileOf(const std::string& sprite);

    SDL_Renderer* renderer_;
    // Per name: its art file, or an empty path when there is none.
    std::map<std::string, std::filesystem::path> files_;
    std::set<std::string> broken_;
    std::map<std::string, std::optional<std::pair<int, int>>> sizes_;
    std::map<std::tuple<std::string, int, int, bool>, Cached> textures_;
    uint64_t frame_ = 0;
};
