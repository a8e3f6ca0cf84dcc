// Rich-text markup in texts: "<color=#rrggbb>...</color>" colours a stretch (tags nest); "<b>",
// "<i>", "<u>" and "<size=N>" with their closing tags are accepted and dropped. Anything else
// that looks like a tag is shown as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

struct RichTextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // The text split into runs of one colour; `base` is the colour outside any tag.
    static std::vector<RichTextRun> Parse(std::string_view text, Color base);
    // The text without its markup.
    static std::string Strip(std::string_view text);
};
