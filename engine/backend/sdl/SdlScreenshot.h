// A picture of the present moment without a window: the window's own drawing code on SDL's
// software renderer, into a PNG file. A development aid (the README's pictures); nothing in the
// game depends on it.
#pragma once

#include <filesystem>
#include <string>

class SdlScreenshot {
public:
    // Draws the loaded scenes and canvases at `width` x `height` pixels and writes them to
    // `file` as PNG; false with the reason when drawing or writing fails.
    static bool Capture(const std::filesystem::path& file, int width, int height,
                        std::string& error);
};
