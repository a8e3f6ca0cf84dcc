// What the backend accepts from players in the world chat and in their profile: texts counted
// in code points, control characters refused, banned words masked, known sticker ids. Read
// from the seed (the word and sticker lists of the game's content); without them nothing is
// masked and no sticker is known.
#pragma once

#include <cstddef>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

class ChatRules {
public:
    static constexpr size_t kMaxMessageCodePoints = 200;
    static constexpr size_t kMaxDisplayNameCodePoints = 16;

    void SetBannedWords(const std::vector<std::string>& words);
    void SetStickerIds(const std::vector<std::string>& ids) {
        stickers_ = {ids.begin(), ids.end()};
    }

    // Banned words (whole words, any letter case) become "****".
    std::string Mask(const std::string& text) const;
    bool IsKnownSticker(const std::string& id) const { return stickers_.count(id) > 0; }
    // Code points of valid UTF-8; nothing for text that is not.
    static std::optional<size_t> CodePoints(const std::string& text);
    static bool HasControlCharacters(const std::string& text);
    // Blanks trimmed at both ends.
    static std::string Trimmed(const std::string& text);
    // A display name as stored: trimmed, 1 to 16 code points, no control characters, masked;
    // nothing when it may not be used, with the reason.
    std::optional<std::string> DisplayName(const std::string& text, std::string* why) const;

private:
    std::optional<std::regex> pattern_;
    std::set<std::string> stickers_;
};
