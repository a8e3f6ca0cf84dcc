// Texts in the window: the DejaVu font found at run time, fonts per pixel size, rich-text runs
// laid out in lines (wrapped at spaces), and a cache of rendered runs.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SdlText {
public:
    SdlText() = default;
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The font files to use: the first of the files in content/ui/fonts.json that exists, else
    // fontconfig's answer for its family. Empty when there is none.
    static std::string FindFontFile(bool bold);

    // Starts SDL_ttf and finds the fonts; false (with a reason) when no font can be had, in
    // which case texts are not drawn.
    bool Open(std::string& error);
    void Close();
    bool IsOpen() const { return !regularPath_.empty(); }

    // Draws `text` inside `box` (window pixels, top-left origin) with the given pixel size and
    // alignment: runs without a colour tag in `base`, every run's alpha times `alpha`.
    void Draw(SDL_Renderer* renderer, const Text& text, const std::string& shown, SDL_FRect box,
              float pixelSize, Color base, float alpha);
    // Drops cached renderings not used for a while; called once per frame.
    void EndFrame();

private:
    struct Segment {
        std::string text;
        Color color;
        bool bold = false;
        int width = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        int width = 0;
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };

    TTF_Font* Font(int px, bool bold);
    std::vector<Line> Layout(const std::vector<Segment>& runs, int px, float maxWidth, bool wrap);
    int Measure(const std::string& s, int px, bool bold);
    Cached* Render(SDL_Renderer* renderer, const std::string& s, int px, bool bold);

    std::string regularPath_, boldPath_;
    bool ttfStarted_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, Cached> cache_;
    uint64_t frame_ = 0;
};
