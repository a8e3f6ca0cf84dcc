/*
 * Turns a sprite name into a look by laying partial entries from ui/palette.json over the defaults
 * of SpriteLook. Find loads the table on first use, then applies the default entry, the colour
 * derived from the name and at last one exact or prefix match, so a later layer replaces only the
 * fields it sets. The parsed table is a single static shared by Find and Load, and Reload rebuilds
 * it whole.
 */
#include "engine/ui/Palette.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"

namespace {
// Each field is optional so that absent differs from zero: Apply copies just the fields that were
// set, and a value ReadEntry rejects stays unset, leaving the layer below visible.
struct Entry {
    std::optional<SpriteShape> shape;
    std::optional<Color> color;
    std::optional<Vector2> size;
    std::optional<float> radius;
    std::optional<SliceBorder> slice;
};

struct Table {
    bool loaded = false;
    Entry fallback;
    std::map<std::string, Entry> sprites;
    // Longest prefixes first, so "icon_gem_" wins over "icon_".
    std::vector<std::pair<std::string, Entry>> prefixes;
};

Table& T() {
    static Table t;
    return t;
}

std::optional<SpriteShape> ParseShape(const std::string& s) {
    if (s == "rect") return SpriteShape::Rect;
    if (s == "rounded") return SpriteShape::RoundedRect;
    if (s == "circle") return SpriteShape::Circle;
    return std::nullopt;
}

// Fields are checked one by one, so a bad value costs only itself and the rest of the entry still
// counts.
Entry ReadEntry(const std::string& name, const nlohmann::json& j) {
    Entry e;
    if (!j.is_object()) {
        Log::Warning("Palette: '{}' is not an object; ignored", name);
        return e;
    }
    if (auto it = j.find("shape"); it != j.end()) {
        if (auto s = it->is_string() ? ParseShape(it->get<std::string>()) : std::nullopt)
            e.shape = s;
        else
            Log::Warning("Palette: '{}' has an unknown shape (rect, rounded or circle)", name);
    }
    if (auto it = j.find("color"); it != j.end()) {
        Color c;
        if (it->is_string() && ParseHtmlColor(it->get<std::string>(), c))
            e.color = c;
        else
            Log::Warning("Palette: '{}' has a colour that is not #rrggbb or #rrggbbaa", name);
    }
    if (auto it = j.find("size"); it != j.end()) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
            e.size = Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
        else
            Log::Warning("Palette: '{}' has a size that is not [width, height]", name);
    }
    if (auto it = j.find("radius"); it != j.end() && it->is_number()) e.radius = it->get<float>();
    if (auto it = j.find("slice"); it != j.end()) {
        // One width for every edge, or [left, bottom, right, top].
        auto width = [](const nlohmann::json& v) {
            // -1 stands for a bad width, which lets one test of >= 0 catch both a non-number and a
            // negative number.
            return v.is_number() && v.get<float>() >= 0 ? v.get<float>() : -1.0f;
        };
        SliceBorder b;
        bool ok = false;
        if (it->is_number()) {
            b.left = b.bottom = b.right = b.top = width(*it);
            ok = b.left >= 0;
        } else if (it->is_array() && it->size() == 4) {
            // Filled in the declaration order of SliceBorder. One bad width rejects the whole
            // slice: [4, 4, -2, 4] sets nothing.
            b = {width((*it)[0]), width((*it)[1]), width((*it)[2]), width((*it)[3])};
            ok = b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0;
        }
        if (ok)
            e.slice = b;
        else
            Log::Warning(
                "Palette: '{}' has a slice that is not a width or [left, bottom, right, top]",
                name);
    }
    return e;
}

void Load() {
    Table& t = T();
    t = Table{};
    // Set after the reset, which clears it, and before the read: with a missing or malformed file
    // the table stays empty but counts as loaded, so Find does not read the file again for each
    // sprite.
    t.loaded = true;
    auto json = Content::ReadJson("ui/palette.json");
    if (!json || !json->is_object()) return;
    if (auto it = json->find("default"); it != json->end()) t.fallback = ReadEntry("default", *it);
    if (auto it = json->find("sprites"); it != json->end() && it->is_object())
        for (auto& [name, spec] : it->items()) t.sprites[name] = ReadEntry(name, spec);
    if (auto it = json->find("prefixes"); it != json->end() && it->is_object())
        for (auto& [name, spec] : it->items()) t.prefixes.emplace_back(name, ReadEntry(name, spec));
    // Find stops at the first prefix that matches, so it depends on this order.
    std::stable_sort(t.prefixes.begin(), t.prefixes.end(),
                     [](auto& a, auto& b) { return a.first.size() > b.first.size(); });
}

void Apply(SpriteLook& look, const Entry& e) {
    if (e.shape) look.shape = *e.shape;
    if (e.color) look.color = *e.color;
    if (e.size) look.nativeSize = *e.size;
    if (e.radius) look.cornerRadius = *e.radius;
    if (e.slice) look.slice = *e.slice;
}
}  // namespace

Color Palette::StableColor(const std::string& name) {
    // FNV-1a: the same name gives the same colour on every machine and build.
    uint32_t h = 2166136261u;
    // The unsigned char matters: where plain char is signed, bytes above 127 would be
    // sign-extended and hash differently. The multiplication wraps modulo 2^32, as FNV-1a expects.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Hue from the hash, mid saturation and value, so texts stay readable on it.
    float hue = static_cast<float>(h % 360) / 60.0f;
    float s = 0.55f, v = 0.8f;
    // HSV to RGB: c is the spread between the strongest and weakest channel, x the middle channel
    // and m the lift added to all three. Here c is 0.44 and m is 0.36, so channels lie between
    // 0.36 and 0.8. A hash remainder of 90 gives hue 1.5 and x 0.22, hence red 0.58, green 0.8,
    // blue 0.36.
    float c = v * s, x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    // The remainder is at most 359, so hue stays below 6 and the default case is the sixth sector.
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, 1};
}

SpriteLook Palette::Find(const std::string& sprite) {
    if (!T().loaded) Load();
    SpriteLook look;
    // Answered before any entry is applied, so the palette file cannot restyle the empty name; its
    // white is the default of SpriteLook.
    if (sprite.empty()) {
        look.shape = SpriteShape::Rect;
        look.listed = true;
        return look;
    }
    Apply(look, T().fallback);
    // Comes after the default entry and before the specific ones: an exact or prefix entry can
    // replace the derived colour, the default entry cannot.
    look.color = StableColor(sprite);
    // An exact entry ends the search, so it inherits nothing from a prefix that would match too.
    if (auto it = T().sprites.find(sprite); it != T().sprites.end()) {
        Apply(look, it->second);
        look.listed = true;
        return look;
    }
    for (auto& [prefix, entry] : T().prefixes)
        if (sprite.compare(0, prefix.size(), prefix) == 0) {
            Apply(look, entry);
            // A prefix gives the family's shape; the colour still tells the members apart
            // unless the prefix fixes it.
            look.listed = true;
            return look;
        }
    return look;
}

// Find returns looks by value, so those handed out earlier keep their old values until they are
// asked for again.
void Palette::Reload() {
    Load();
}
