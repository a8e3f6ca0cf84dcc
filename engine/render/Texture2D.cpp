/*
 * Turns PNG bytes into tightly packed RGBA rows and hands them out as a region or as single
 * pixels. `LoadImage` runs a chain of checks and conversions that can each end it through `Fail`,
 * and it touches the members only after the last of them. `Shown` passes `version_` along, so a
 * holder of an older region can tell that the pixels were replaced.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/PngInfo.h"

namespace {
// Returns false in every case, so a failed step is a single `return Fail(...)`.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

bool Texture2D::LoadImage(std::string_view bytes, std::string* error, size_t maxBytes) {
    if (bytes.size() > maxBytes)
        return Fail(error, "the image has " + std::to_string(bytes.size()) +
                               " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::string why;
    auto info = PngInfo::Read(bytes, &why);
    if (!info) return Fail(error, why);
    if (info->width == 0 || info->height == 0 || info->width > kMaxSide || info->height > kMaxSide)
        return Fail(error, "the image is " + std::to_string(info->width) + " x " +
                               std::to_string(info->height) + " pixels; at most " +
                               std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
                               " are allowed");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Fail(error, std::string("cannot read the image: ") + SDL_GetError());
    SDL_Surface* raw = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!raw) return Fail(error, std::string("the image does not decode: ") + IMG_GetError());
    // RGBA32 puts the bytes in memory as R, G, B, A on either byte order, which `GetPixel` relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return Fail(error, std::string("the image does not convert: ") + SDL_GetError());
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    if (SDL_LockSurface(rgba) == 0) {
        // A surface's pitch can be larger than width * 4, so rows are copied one by one and the
        // padding is dropped.
        for (int row = 0; row < rgba->h; ++row)
            std::memcpy(
                pixels.data() + static_cast<size_t>(row) * rgba->w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    width_ = rgba->w;
    height_ = rgba->h;
    SDL_FreeSurface(rgba);
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

TextureRegion Texture2D::Shown() const {
    if (pixels_.empty()) return {};
    return {this, 0, 0, width_, height_, version_};
}

uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return 0;
    // In an image 10 wide, pixel (1, 2) starts at byte (2 * 10 + 1) * 4 = 84.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
