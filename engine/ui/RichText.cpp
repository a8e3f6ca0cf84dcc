/*
 * Turns marked-up text into runs of one style in a single scan from left to right. At each '<' the
 * text up to the next '>' goes to Classify, whose answer pushes or pops a stack of styles; a
 * stretch it does not recognise stays as ordinary characters. Strip reuses the same scan, so what
 * it removes is exactly what Parse treats as markup.
 */
#include "engine/ui/RichText.h"

#include <optional>

#include "engine/ui/Graphic.h"

namespace {
// Holds a complete style rather than a change to one, so popping an entry restores the enclosing
// style as it was.
struct Style {
    Color color;
    bool bold = false;
};

std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"lime", {0, 1, 0, 1}},
    };
    for (auto& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Tests characters only, so "50%" and "+4" both pass; the number itself is not used afterwards.
bool IsNumber(std::string_view v) {
    if (v.empty()) return false;
    for (char c : v)
        if (!(c >= '0' && c <= '9') && c != '.' && c != '+' && c != '-' && c != '%') return false;
    return true;
}

// What a tag does to the style stack; nothing when it is not markup.
enum class TagKind { None, PushColor, PushBold, PushOther, Pop };

TagKind Classify(std::string_view tag, Color& color) {
    if (tag == "b" || tag == "i" || tag == "u")
        return tag == "b" ? TagKind::PushBold : TagKind::PushOther;
    if (tag == "/color" || tag == "/b" || tag == "/i" || tag == "/u" || tag == "/size")
        return TagKind::Pop;
    if (tag.rfind("color=", 0) == 0) {
        std::string_view v = Unquote(tag.substr(6));
        // The parser's result counts only for values starting with '#'; others, such as "red", are
        // looked up by name. An unknown name makes the whole tag plain text.
        if (ParseHtmlColor(v, color) && (!v.empty() && (v[0] == '#'))) return TagKind::PushColor;
        if (auto named = NamedColor(v)) {
            color = *named;
            return TagKind::PushColor;
        }
        return TagKind::None;
    }
    if (tag.rfind("size=", 0) == 0 && IsNumber(Unquote(tag.substr(5)))) return TagKind::PushOther;
    return TagKind::None;
}
}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, Color base) {
    std::vector<RichTextRun> runs;
    std::vector<Style> stack{{base, false}};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        // Tags that leave the style unchanged do not split the text: "a<i>b</i>c" gives the single
        // run "abc".
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold)
            runs.back().text += current;
        else
            runs.push_back({current, s.color, s.bold});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Color c = stack.back().color;
                TagKind kind = Classify(tag, c);
                if (kind != TagKind::None) {
                    // The text gathered so far belongs to the old style, so it must go out before
                    // the stack changes.
                    flush();
                    Style next = stack.back();
                    switch (kind) {
                        case TagKind::PushColor:
                            next.color = c;
                            stack.push_back(next);
                            break;
                        case TagKind::PushBold:
                            next.bold = true;
                            stack.push_back(next);
                            break;
                        case TagKind::PushOther:
                            // Pushes an unchanged copy so that the closing tag pops this entry and
                            // not an enclosing colour.
                            stack.push_back(next);
                            break;
                        case TagKind::Pop:
                            // A stray closing tag is dropped; the base style never pops.
                            if (stack.size() > 1) stack.pop_back();
                            break;
                        case TagKind::None:
                            break;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only its '<' is taken as text, so a tag starting inside the
        // rejected stretch is still found: "<<b>x" gives a plain "<" and a bold "x".
        current += text[i++];
    }
    flush();
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (auto& r : Parse(text, Color::White())) out += r.text;
    return out;
}
