#include "services/cloud/ChatRules.h"

#include <cctype>

namespace {
// Escapes a word for the pattern; "*" stands for any one character.
std::string PatternOf(const std::string& word) {
    std::string piece;
    for (char c : word) {
        if (c == '*') {
            piece += '.';
        } else if (std::isalnum(static_cast<unsigned char>(c)) ||
                   static_cast<unsigned char>(c) >= 0x80) {
            piece += c;
        } else {
            piece += '\\';
            piece += c;
        }
    }
    return piece;
}
}  // namespace

void ChatRules::SetBannedWords(const std::vector<std::string>& words) {
    std::string alternatives;
    std::set<std::string> seen;
    for (const auto& raw : words) {
        std::string word = Trimmed(raw);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (word.empty() || !seen.insert(word).second) continue;
        alternatives += (alternatives.empty() ? "" : "|") + PatternOf(word);
    }
    if (alternatives.empty()) {
        pattern_.reset();
        return;
    }
    pattern_.emplace("\\b(?:" + alternatives + ")\\b", std::regex::icase | std::regex::ECMAScript);
}

std::string ChatRules::Mask(const std::string& text) const {
    if (!pattern_ || text.empty()) return text;
    return std::regex_replace(text, *pattern_, "****");
}

std::optional<size_t> ChatRules::CodePoints(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        i += length;
    }
    return count;
}

bool ChatRules::HasControlCharacters(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080..U+009F, written as C2 80..C2 9F.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

std::string ChatRules::Trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

std::optional<std::string> ChatRules::DisplayName(const std::string& text, std::string* why) const {
    std::string name = Trimmed(text);
    auto length = CodePoints(name);
    if (!length) {
        if (why) *why = "the name is not UTF-8";
        return std::nullopt;
    }
    if (*length < 1 || *length > kMaxDisplayNameCodePoints) {
        if (why) *why = "a name has 1 to 16 characters";
        return std::nullopt;
    }
    if (HasControlCharacters(name)) {
        if (why) *why = "a name may not hold control characters";
        return std::nullopt;
    }
    return Mask(name);
}
