// Masks banned words in outgoing chat text. The word list is the built-in asset
// "online/banned_words.json" ({"words": [...]}), read once per process into one
// case-insensitive pattern of whole words; "*" in a word stands for any one character.
#pragma once

#include <optional>
#include <regex>
#include <string>
#include <unordered_set>
#include <vector>

class ProfanityFilter {
public:
    // Banned words become "****"; empty input, or no word list, gives the input unchanged.
    static std::string FilterText(const std::string& input);
    static bool ContainsProfanity(const std::string& input);
    // Tests: replaces the word list (nothing: the asset is read again on the next use).
    static void SetWordsForTests(std::optional<std::vector<std::string>> words);
    // The words as loaded, lower-case and trimmed, each once.
    static const std::unordered_set<std::string>& BannedWords();

private:
    static void Load();
    static void Build(const std::vector<std::string>& words);
};
