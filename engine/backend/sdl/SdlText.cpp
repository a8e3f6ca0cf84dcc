/*
 * Draws text through SDL_ttf: Draw turns a string into styled runs, Layout breaks them into lines
 * of measured width, and Render supplies a white texture per run that Draw then tints, so one
 * cached texture serves different colours. Open has to find a regular font before Draw does
 * anything. Fonts are kept by pixel size and weight, textures by string as well, and both live
 * until Close, unless EndFrame evicts a texture earlier. EndFrame also advances the frame counter
 * that Render stamps on what it hands out.
 */
#include "engine/backend/sdl/SdlText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"

namespace {
// Asks fontconfig; nothing when fc-match is missing or knows no such family.
std::string FcMatch(const std::string& pattern) {
    // The pattern comes from a content file and goes through a shell: only plain family names
    // and styles pass.
    for (char c : pattern)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != ':' && c != '-' &&
            c != '_')
            return {};
    // The single quotes keep a pattern with spaces, such as "DejaVu Sans:bold", in one shell
    // argument, and the check above lets no quote through that would end them. The format prints
    // the bare path, with no newline to strip.
    std::string cmd = "fc-match -f '%{file}' '" + pattern + "' 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    pclose(pipe);
    return out;
}

// Looks at the file name alone, so a folder called DejaVu does not make another font pass.
bool IsDejaVu(const std::string& path) {
    std::string name = std::filesystem::path(path).filename().string();
    return name.find("DejaVu") != std::string::npos;
}

constexpr int kEvictAfterFrames = 120;
constexpr size_t kMaxCached = 3000;
}  // namespace

SdlText::~SdlText() {
    Close();
}

// The built-in family stands when ui/fonts.json cannot be read; the file list is then empty and
// fontconfig decides.
std::string SdlText::FindFontFile(bool bold) {
    std::string family = bold ? "DejaVu Sans:bold" : "DejaVu Sans";
    std::vector<std::string> files;
    if (auto json = Content::ReadJson("ui/fonts.json")) {
        ReadField(*json, bold ? "boldFamily" : "family", family);
        ReadField(*json, bold ? "boldFiles" : "files", files);
    }
    // With an error code, exists() answers false for a path it cannot check instead of throwing,
    // and the search moves on.
    std::error_code ec;
    // The listed files first: asking fontconfig starts a process, which costs start-up time.
    for (auto& f : files)
        if (std::filesystem::exists(f, ec)) return f;
    // fontconfig may answer with another family when DejaVu is missing; only take DejaVu.
    std::string matched = FcMatch(family);
    if (!matched.empty() && IsDejaVu(matched) && std::filesystem::exists(matched, ec))
        return matched;
    return {};
}

// SDL_ttf is started once however often this is called. It stays started when no font is found,
// and Close ends it.
bool SdlText::Open(std::string& error) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf did not start: ") + TTF_GetError();
            return false;
        }
        ttfStarted_ = true;
    }
    regularPath_ = FindFontFile(false);
    boldPath_ = FindFontFile(true);
    // Without a bold file, bold text is drawn with the regular one rather than not at all.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) {
        error = "no DejaVu font found (install fonts-dejavu-core)";
        return false;
    }
    return true;
}

// Must run while the renderer behind the textures still exists, because destroying an SDL renderer
// frees its textures too. Fonts are closed before TTF_Quit, which they depend on. A second call
// finds empty maps and does nothing.
void SdlText::Close() {
    for (auto& [key, c] : cache_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    cache_.clear();
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    regularPath_.clear();
    boldPath_.clear();
}

// A failed open is stored as null, so the warning comes once per size and weight and not on each
// draw.
TTF_Font* SdlText::Font(int px, bool bold) {
    auto key = std::make_pair(px, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!f) Log::Warning("SdlText: cannot open {} at {} px: {}", path, px, TTF_GetError());
    fonts_[key] = f;
    return f;
}

int SdlText::Measure(const std::string& s, int px, bool bold) {
    TTF_Font* f = Font(px, bold);
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<SdlText::Line> SdlText::Layout(const std::vector<Segment>& runs, int px, float maxWidth,
                                           bool wrap) {
    // Starting with one line keeps lines.back() valid. An empty line between two newlines stays in
    // the list and so takes up height.
    std::vector<Line> lines(1);
    auto add = [&](const std::string& piece, const Segment& style) {
        Line& line = lines.back();
        if (!line.segments.empty() && line.segments.back().color == style.color &&
            line.segments.back().bold == style.bold) {
            // The joined text is measured afresh instead of adding widths, since kerning where the
            // pieces meet can change the total.
            line.segments.back().text += piece;
            line.segments.back().width = Measure(line.segments.back().text, px, style.bold);
        } else {
            line.segments.push_back(
                {piece, style.color, style.bold, Measure(piece, px, style.bold)});
        }
        line.width = 0;
        for (auto& s : line.segments) line.width += s.width;
    };
    for (const Segment& run : runs) {
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            // A word and the spaces after it move to the next line together.
            size_t end = i;
            while (end < t.size() && t[end] != ' ' && t[end] != '\n') ++end;
            while (end < t.size() && t[end] == ' ') ++end;
            std::string word = t.substr(i, end - i);
            i = end;
            // A line with nothing on it never wraps, so a word wider than the box goes on a line
            // of its own and sticks out.
            if (wrap && lines.back().width > 0) {
                // Trailing spaces do not count towards the fit: with 80 used of 100, a word 20
                // wide stays even if its space would bring it to 105.
                std::string trimmed = word;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                if (lines.back().width + Measure(trimmed, px, run.bold) > maxWidth)
                    lines.emplace_back();
            }
            add(word, run);
        }
    }
    return lines;
}

// The pointer refers into cache_ and holds until EndFrame or Close erases the entry; inserting
// into a std::map does not move it. A rendering that failed is cached without a texture and gives
// null again.
SdlText::Cached* SdlText::Render(SDL_Renderer* renderer, const std::string& s, int px, bool bold) {
    auto key = std::make_tuple(s, px, bold);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        TTF_Font* f = Font(px, bold);
        if (!f) return nullptr;
        // Rendered in white because the colour mod multiplies: white times a colour is that
        // colour.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        Cached c;
        if (surface) {
            c.texture = SDL_CreateTextureFromSurface(renderer, surface);
            c.w = surface->w;
            c.h = surface->h;
            SDL_FreeSurface(surface);
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        }
        it = cache_.emplace(key, c).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlText::Draw(SDL_Renderer* renderer, const Text& text, const std::string& shown,
                   SDL_FRect box, float pixelSize, Color base, float alpha) {
    if (!IsOpen() || shown.empty()) return;
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 400);
    std::vector<Segment> runs;
    bool bold = text.fontStyle == FontStyle::Bold;
    if (text.richText) {
        for (auto& r : RichText::Parse(shown, base))
            runs.push_back({r.text, r.color, bold || r.bold, 0});
    } else {
        runs.push_back({shown, base, bold, 0});
    }
    std::vector<Line> lines = Layout(runs, px, box.w, text.wrap);
    TTF_Font* f = Font(px, bold);
    if (!f) return;
    int lineHeight = TTF_FontLineSkip(f);
    float blockHeight = static_cast<float>(lineHeight * lines.size());
    // Relies on the alignments being numbered row by row in threes. Value 5 gives 5 % 3 = 2, so
    // hFrac 1 (right edge), and 5 / 3 = 1, so vFrac 0.5 (middle).
    int a = static_cast<int>(text.alignment);
    float hFrac = (a % 3) * 0.5f, vFrac = (a / 3) * 0.5f;
    float y = box.y + (box.h - blockHeight) * vFrac;
    // The rim: each run drawn first in the outline colour, shifted around the letters.
    const float rim = text.fontSize > 0 && text.outlineWidth > 0
                          ? std::max(1.0f, text.outlineWidth * pixelSize / text.fontSize)
                          : 0;
    // Rounds to the nearest step, so 0.5 becomes 128; values outside 0 to 1 are clamped first.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    for (const Line& line : lines) {
        float x = box.x + (box.w - line.width) * hFrac;
        for (const Segment& s : line.segments) {
            Cached* c = Render(renderer, s.text, px, s.bold);
            // The rim grows with the text: width 2 at font size 20, drawn at 40 pixels, gives 4.
            // It is at least 1 pixel when there is one.
            if (c && rim > 0) {
                const Color& o = text.outlineColor;
                SDL_SetTextureColorMod(c->texture, byte(o.r), byte(o.g), byte(o.b));
                SDL_SetTextureAlphaMod(c->texture, byte(o.a * s.color.a * alpha));
                for (int k = 0; k < 8; ++k) {
                    // Eight copies, 45 degrees apart; k = 2 lies straight below, as y grows
                    // downwards.
                    const float angle = k * 3.14159265f / 4;
                    SDL_FRect dst{x + rim * std::cos(angle), y + rim * std::sin(angle),
                                  static_cast<float>(c->w), static_cast<float>(c->h)};
                    SDL_RenderCopyF(renderer, c->texture, nullptr, &dst);
                }
            }
            if (c) {
                Color col{s.color.r, s.color.g, s.color.b, s.color.a * alpha};
                // The mods stay on the cached texture, which still carries the rim's colour or
                // that of an earlier draw, so they are set before each copy.
                SDL_SetTextureColorMod(c->texture, byte(col.r), byte(col.g), byte(col.b));
                SDL_SetTextureAlphaMod(c->texture, byte(col.a));
                SDL_FRect dst{x, y, static_cast<float>(c->w), static_cast<float>(c->h)};
                SDL_RenderCopyF(renderer, c->texture, nullptr, &dst);
            }
            // Advances by the measured width even when nothing was rendered, so later segments
            // keep their place.
            x += s.width;
        }
        y += lineHeight;
    }
}

void SdlText::EndFrame() {
    ++frame_;
    // Small caches are left alone, whatever the age of their entries.
    if (cache_.size() < 64) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry last used at frame 10 survives frame 130 and goes at 131. Above kMaxCached,
        // entries go in key order regardless of age until the count is back at the limit.
        bool old = frame_ - it->second.lastUsed > kEvictAfterFrames;
        if (old || cache_.size() > kMaxCached) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}
