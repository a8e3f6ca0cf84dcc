// What a PNG file says about itself before any pixel is decoded: its size from the header
// chunk and its text chunks, read from the bytes with bounds checked at every step.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct PngInfo {
    uint32_t width = 0;
    uint32_t height = 0;
    // The keyword and text of every tEXt chunk before the image data.
    std::map<std::string, std::string> texts;

    // Nothing (with the reason in `error`) when the bytes are not a PNG with a readable header.
    static std::optional<PngInfo> Read(std::string_view bytes, std::string* error = nullptr);
};
