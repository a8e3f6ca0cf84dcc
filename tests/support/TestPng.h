// PNG bytes made in a test: a flat image drawn by a callback, encoded by SDL2_image, with text
// chunks added after the header (the way the creatives script tags its film strips).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace TestPng {

inline uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// `color(x, y)` gives 0xRRGGBBAA for each pixel; empty bytes when SDL cannot encode.
inline std::string Make(int width, int height, const std::function<uint32_t(int, int)>& color,
                        const std::map<std::string, std::string>& texts = {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t c = color(x, y);
            auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = c >> 24, p[1] = c >> 16, p[2] = c >> 8, p[3] = c;
        }
    SDL_UnlockSurface(s);
    std::string out;
    SDL_RWops* rw = SDL_RWFromFP(tmpfile(), SDL_TRUE);
    if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
        Sint64 size = SDL_RWtell(rw);
        out.resize(static_cast<size_t>(size));
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        SDL_RWread(rw, out.data(), 1, out.size());
    }
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (out.size() < 33) return {};
    // After the signature (8) and the header chunk (25).
    std::string chunks;
    for (const auto& [key, value] : texts) {
        std::string typed = "tEXt" + key + std::string(1, '\0') + value;
        chunks +=
            BigEndian(static_cast<uint32_t>(typed.size() - 4)) + typed + BigEndian(Crc32(typed));
    }
    return out.substr(0, 33) + chunks + out.substr(33);
}

inline std::string Flat(int width, int height, uint32_t rgba,
                        const std::map<std::string, std::string>& texts = {}) {
    return Make(
        width, height, [rgba](int, int) { return rgba; }, texts);
}

}  // namespace TestPng
