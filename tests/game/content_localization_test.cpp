// The Spanish texts against the English ones: no term English lacks, the same parameters in each,
// and every text of the meta popups, the tutorials, the story and the new-feature panels there.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Terms(const std::string& language) {
    std::ifstream in(std::string(LANE_SOURCE_DIR) + "/content/localization/" + language + ".json");
    auto json = nlohmann::json::parse(in, nullptr, false);
    return json.is_object() ? json.value("terms", nlohmann::json::object())
                            : nlohmann::json::object();
}

// The names of the parameters a text takes ("{[x]}", "{[x]:battle|battles}").
std::set<std::string> Parameters(const std::string& text) {
    static const std::regex parameter(R"(\{\[([A-Za-z0-9_]+)\])");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

TEST(LocalizationContentTest, SpanishTranslatesTheEnglishTermsWithTheirParameters) {
    const auto english = Terms("English");
    const auto spanish = Terms("Spanish");
    ASSERT_GT(english.size(), 100u);
    ASSERT_FALSE(spanish.empty());
    for (const auto& [key, text] : spanish.items()) {
        ASSERT_TRUE(english.contains(key)) << key << ": no such English term";
        EXPECT_EQ(Parameters(text.get<std::string>()), Parameters(english[key].get<std::string>()))
            << key;
    }
    const std::set<std::string> translated = {
        "Menu",    "Mail",  "GiftCode", "Setting", "News",     "Rating", "Update", "NoInternet",
        "Profile", "Cheat", "Ninja",    "Story",   "Tutorial", "Unlock", "Screen"};
    for (const auto& [key, text] : english.items())
        if (translated.count(key.substr(0, key.find('/'))))
            EXPECT_TRUE(spanish.contains(key)) << key << " has no Spanish text";
}

}  // namespace
