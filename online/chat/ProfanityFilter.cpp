/*
 * Turns the word list into one regular expression on first use and runs chat text through it. The
 * words and the pattern sit in one process-wide state, which the queries fill through Load before
 * they use it. Build makes both from the same list, whether that comes from the asset or from a
 * test.
 */
#include "online/chat/ProfanityFilter.h"

#include <cctype>

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
struct FilterState {
    std::unordered_set<std::string> bannedWords;
    std::optional<std::regex> combinedRegex;
    bool isLoaded = false;
};
FilterState& State() {
    static FilterState state;
    return state;
}

// The casts matter: isspace and tolower are undefined for negative values, which the bytes of
// UTF-8 text can be where char is signed.
std::string LowerTrimmed(const std::string& word) {
    size_t start = 0, end = word.size();
    while (start < end && std::isspace(static_cast<unsigned char>(word[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(word[end - 1]))) --end;
    std::string out = word.substr(start, end - start);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The word escaped for the pattern, "*" made "any one character", and the look-alike letters
// of the list ("1", "@", "!") read as the letters they stand for.
std::string PatternPiece(const std::string& word) {
    // For example, "b*d" gives b.d and "b1d" gives bid.
    std::string piece;
    for (char c : word) {
        switch (c) {
            case '*':
                piece += '.';
                break;
            case '1':
                piece += 'i';
                break;
            case '@':
                piece += 'a';
                break;
            case '!':
                piece += 'i';
                break;
            default:
                // Punctuation is escaped so that it stands for itself: "a+b" gives a\+b. Bytes
                // from 0x80 up belong to UTF-8 letters and pass unchanged.
                if (std::isalnum(static_cast<unsigned char>(c)) ||
                    static_cast<unsigned char>(c) >= 0x80) {
                    piece += c;
                } else {
                    piece += '\\';
                    piece += c;
                }
        }
    }
    return piece;
}
}  // namespace

void ProfanityFilter::Build(const std::vector<std::string>& words) {
    FilterState& s = State();
    s.bannedWords.clear();
    s.combinedRegex.reset();
    std::string pieces;
    for (const auto& raw : words) {
        std::string word = LowerTrimmed(raw);
        // insert reports whether the word was new, so a duplicate adds no second alternative.
        if (word.empty() || !s.bannedWords.insert(word).second) continue;
        pieces += (pieces.empty() ? "" : "|") + PatternPiece(word);
    }
    // The \b on both sides keeps matches to whole words: with "bad" listed, "Bad dog" becomes
    // "**** dog" and "badge" stays. An empty list builds no pattern, because an empty group would
    // match at every word boundary.
    if (!pieces.empty())
        s.combinedRegex.emplace("\\b(?:" + pieces + ")\\b",
                                std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
    s.isLoaded = true;
    Log::Info("ProfanityFilter: {} banned words", s.bannedWords.size());
}

void ProfanityFilter::Load() {
    FilterState& s = State();
    if (s.isLoaded) return;
    auto json = Content::ReadJson("online/banned_words.json");
    if (!json || !json->is_object() || !json->value("words", nlohmann::json()).is_array()) {
        Log::Error("ProfanityFilter: the banned_words asset is missing or does not read");
        // Marked as loaded even so, or each later message would read the asset and log the error
        // again.
        s.isLoaded = true;
        return;
    }
    std::vector<std::string> words;
    for (const auto& w : (*json)["words"])
        if (w.is_string()) words.push_back(w.get<std::string>());
    Build(words);
}

std::string ProfanityFilter::FilterText(const std::string& input) {
    if (input.empty()) return input;
    Load();
    const FilterState& s = State();
    if (!s.combinedRegex) return input;
    return std::regex_replace(input, *s.combinedRegex, "****");
}

bool ProfanityFilter::ContainsProfanity(const std::string& input) {
    return FilterText(input) != input;
}

void ProfanityFilter::SetWordsForTests(std::optional<std::vector<std::string>> words) {
    // A fresh state has isLoaded false, so without a list the next Load reads the asset.
    State() = FilterState{};
    if (words) Build(*words);
}

const std::unordered_set<std::string>& ProfanityFilter::BannedWords() {
    Load();
    return State().bannedWords;
}
