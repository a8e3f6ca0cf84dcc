// Terms per language, read from content/localization/<language>.json, with "{[name]}"
// parameters. Changing the language emits "OnChangeLanguage" on the event bus.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

using LocalizationParameters = std::vector<std::pair<std::string, std::string>>;

class Localization {
public:
    // Loads every language file found under content/localization/. Returns the count.
    static int LoadAll();
    // Adds or replaces terms of a language (tests and generated content).
    static void AddTerms(const std::string& language,
                         const std::map<std::string, std::string>& terms);
    static std::vector<std::string> Languages();

    static const std::string& CurrentLanguage();
    // Switches language (when it is known) and emits "OnChangeLanguage".
    static bool SetCurrentLanguage(const std::string& language);
    // Right-to-left languages are listed in the language file ("rightToLeft": true).
    static bool IsRightToLeft();

    static bool HasTerm(const std::string& term);
    // The translation in the current language; the default language's when the current one
    // lacks it; the term itself when no language has it (so a missing text is visible).
    static std::string Translate(const std::string& term);
    // Replaces every "{[name]}" of the text with the value, for each parameter in order.
    static std::string ApplyParameters(std::string text, const LocalizationParameters& parameters);

    static void Clear();
};
