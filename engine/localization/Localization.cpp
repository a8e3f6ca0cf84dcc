/*
 * Keeps one table of terms per language and looks texts up in it, first in the current language
 * and then in the fallback. LoadAll and AddTerms fill the same tables, so later terms replace
 * earlier ones with the same key. Translate returns the text with its placeholders still in it;
 * ApplyParameters is a separate step that fills them in.
 */
#include "engine/localization/Localization.h"

#include <filesystem>
#include <set>

#include "engine/content/Content.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"

namespace {
struct LanguageData {
    std::map<std::string, std::string> terms;
    bool rightToLeft = false;
};

struct State {
    std::map<std::string, LanguageData> languages;
    std::string current = "English";
    std::string fallback = "English";
};

State& S() {
    static State s;
    return s;
}
}  // namespace

int Localization::LoadAll() {
    namespace fs = std::filesystem;
    fs::path dir = Content::Root() / "localization";
    std::error_code ec;
    int count = 0;
    for (auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        auto json = Content::ReadJson(fs::relative(entry.path(), Content::Root()).string());
        if (!json || !json->is_object()) continue;
        std::string language = json->value("language", entry.path().stem().string());
        // Files that name the same language share one entry: their terms are merged, while the
        // text direction comes from the last file read.
        LanguageData& data = S().languages[language];
        data.rightToLeft = json->value("rightToLeft", false);
        if (auto terms = json->find("terms"); terms != json->end() && terms->is_object())
            for (auto& [term, text] : terms->items())
                if (text.is_string()) data.terms[term] = text.get<std::string>();
        // Changes only the fallback; the current language stays as it was.
        if (json->value("default", false)) S().fallback = language;
        ++count;
    }
    if (ec) Log::Error("cannot read the localization folder {}: {}", dir.string(), ec.message());
    return count;
}

// A language not seen before is created by its first term, so an empty map adds none.
void Localization::AddTerms(const std::string& language,
                            const std::map<std::string, std::string>& terms) {
    for (auto& [k, v] : terms) S().languages[language].terms[k] = v;
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    for (auto& [name, _] : S().languages) out.push_back(name);
    return out;
}

const std::string& Localization::CurrentLanguage() {
    return S().current;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    if (!S().languages.count(language)) {
        Log::Error("unknown language '{}'", language);
        return false;
    }
    S().current = language;
    // Emitted after the switch, so a listener that translates again gets the new language. Setting
    // the language already in use emits it too.
    EventBus::Emit("OnChangeLanguage");
    return true;
}

bool Localization::IsRightToLeft() {
    auto it = S().languages.find(S().current);
    return it != S().languages.end() && it->second.rightToLeft;
}

// Looks in every language, so it can be true for a term that Translate returns unchanged because
// neither the current nor the fallback language has it.
bool Localization::HasTerm(const std::string& term) {
    for (auto& [_, data] : S().languages)
        if (data.terms.count(term)) return true;
    return false;
}

std::string Localization::Translate(const std::string& term) {
    for (const std::string& language : {S().current, S().fallback}) {
        auto it = S().languages.find(language);
        if (it == S().languages.end()) continue;
        auto found = it->second.terms.find(term);
        if (found != it->second.terms.end()) return found->second;
    }
    return term;
}

std::string Localization::ApplyParameters(std::string text,
                                          const LocalizationParameters& parameters) {
    // Parameters are applied one after another, so a placeholder inside an inserted value is still
    // filled in if its parameter comes later in the list.
    for (auto& [name, value] : parameters) {
        const std::string placeholder = "{[" + name + "]}";
        // The search resumes after the inserted value, so a value that contains its own
        // placeholder cannot loop forever.
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size()))
            text.replace(at, placeholder.size(), value);
        // A word that follows the number: "{[x]:battle|battles}" is the first form when the
        // value is 1 and the second otherwise.
        const std::string plural = "{[" + name + "]:";
        // With x = "3", "{[x]} {[x]:battle|battles}" has become "3 {[x]:battle|battles}" by now
        // and ends as "3 battles". The value is compared as text, so "1.0" or "01" takes the
        // second form.
        for (size_t at = text.find(plural); at != std::string::npos; at = text.find(plural, at)) {
            size_t bar = text.find('|', at + plural.size());
            size_t end = text.find('}', at + plural.size());
            // Without a bar before the closing brace there are no two forms to choose from, so the
            // rest of the text is left as it is for this parameter.
            if (bar == std::string::npos || end == std::string::npos || bar > end) break;
            std::string word = value == "1"
                                   ? text.substr(at + plural.size(), bar - at - plural.size())
                                   : text.substr(bar + 1, end - bar - 1);
            text.replace(at, end + 1 - at, word);
            at += word.size();
        }
    }
    return text;
}

void Localization::Clear() {
    S() = State{};
}
