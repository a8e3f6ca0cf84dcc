// The Spanish texts against the English ones: every English term translated, no term English
// lacks, and each text with the same parameters, rich-text tags and line breaks as its English.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Terms(const std::string& language) {
    std::ifstream in(std::string(LANE_SOURCE_DIR) + "/content/localization/" + language + ".json");
    auto json = nlohmann::json::parse(in, nullptr, false);
    return json.is_object() ? json.value("terms", nlohmann::json::object())
                            : nlohmann::json::object();
}

// What a translation must carry over from its English text untouched: the names of its parameters
// ("{[x]}", "{[x]:battle|battles}"), its positional markers ("{0}"), its rich-text tags in order
// and its line breaks.
struct Markers {
    std::set<std::string> parameters;
    std::vector<std::string> tags;
    size_t lineBreaks = 0;
    bool operator==(const Markers&) const = default;
};

Markers MarkersOf(const std::string& text) {
    static const std::regex parameter(R"(\{(\[[A-Za-z0-9_]+\]|[0-9]+\}))");
    static const std::regex tag(R"(<[^<>]+>)");
    Markers markers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter);
         it != std::sregex_iterator(); ++it)
        markers.parameters.insert((*it)[1].str());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag);
         it != std::sregex_iterator(); ++it)
        markers.tags.push_back(it->str());
    markers.lineBreaks = std::count(text.begin(), text.end(), '\n');
    return markers;
}

std::string Describe(const Markers& m) {
    std::string out = "parameters:";
    for (const auto& p : m.parameters) out += " " + p;
    out += "; tags:";
    for (const auto& t : m.tags) out += " " + t;
    return out + "; line breaks: " + std::to_string(m.lineBreaks);
}

TEST(LocalizationContentTest, SpanishTranslatesEveryEnglishTermWithItsMarkers) {
    const auto english = Terms("English");
    const auto spanish = Terms("Spanish");
    ASSERT_GT(english.size(), 100u);
    for (const auto& [key, text] : spanish.items())
        EXPECT_TRUE(english.contains(key)) << key << ": no such English term";
    for (const auto& [key, text] : english.items()) {
        if (!spanish.contains(key)) {
            ADD_FAILURE() << key << " has no Spanish text";
            continue;
        }
        const Markers want = MarkersOf(text.get<std::string>());
        const Markers got = MarkersOf(spanish[key].get<std::string>());
        EXPECT_TRUE(got == want) << key << ": English has " << Describe(want) << ", Spanish has "
                                 << Describe(got);
    }
}

// The check itself: a dropped parameter, a positional marker, a tag or a line break is caught.
TEST(LocalizationContentTest, MarkersTellTextsApart) {
    EXPECT_TRUE(MarkersOf("Day {[x]} of {[y]}") == MarkersOf("{[y]}: día {[x]}"));
    EXPECT_TRUE(MarkersOf("{[x]} {[x]:day|days}") == MarkersOf("{[x]:queda|quedan} {[x]}"));
    EXPECT_FALSE(MarkersOf("Day {[x]} of {[y]}") == MarkersOf("Día {[x]}"));
    EXPECT_FALSE(MarkersOf("{0} minute ticket") == MarkersOf("Vale de minutos"));
    EXPECT_FALSE(MarkersOf("<color=#FF2626>No</color>") == MarkersOf("No"));
    EXPECT_FALSE(MarkersOf("How to play\n\nText") == MarkersOf("Cómo se juega\nTexto"));
}

}  // namespace
