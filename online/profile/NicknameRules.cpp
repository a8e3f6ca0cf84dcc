/*
 * Trims and checks a typed name, then masks banned words in it. Trimming works on bytes, the
 * length check on code points, and one optional covers both bad text and the count. The filter
 * sees only a name that has passed.
 */
#include "online/profile/NicknameRules.h"

#include "online/chat/ProfanityFilter.h"

namespace {
bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The number of code points, or nothing when the text is not valid UTF-8 or holds a control
// character (C0, DEL or C1).
std::optional<size_t> PrintableCodePoints(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            length = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        } else {
            return std::nullopt;
        }
        // Refused before the continuation bytes are read: with E2 82 at the very end, i + 3 would
        // run past the text.
        if (i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not characters.
        static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by byte length. C1 81 decodes to 0x41, below the 0x80 that two bytes
        // must reach, so it is refused.
        if (cp < kMin[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return std::nullopt;
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return std::nullopt;
        i += length;
        ++count;
    }
    return count;
}
}  // namespace

std::optional<std::string> NicknameRules::Clean(const std::string& typed) {
    size_t begin = 0;
    size_t end = typed.size();
    while (begin < end && IsSpace(static_cast<unsigned char>(typed[begin]))) ++begin;
    while (end > begin && IsSpace(static_cast<unsigned char>(typed[end - 1]))) --end;
    const std::string name = typed.substr(begin, end - begin);
    auto length = PrintableCodePoints(name);
    // Text of spaces alone trims to nothing, counts 0 and is refused; sixteen three-byte
    // characters, 48 bytes, pass.
    if (!length || *length < 1 || *length > kMaxCodePoints) return std::nullopt;
    return ProfanityFilter::FilterText(name);
}
