/*
 * Switches the game's language from a button and restores the saved choice. Both paths accept a
 * name only if the localization lists it.
 */
#include "online/settings/LanguageButton.h"

#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
bool Known(const std::string& language) {
    for (const std::string& l : Localization::Languages())
        if (l == language) return true;
    return false;
}
}  // namespace

void LanguageButton::Init() {
    if (Image* bg = buttonBG.Get())
        bg->SetSprite(languageName == Localization::CurrentLanguage() ? buttonOnSprite
                                                                      : buttonOffSprite);
}

bool LanguageButton::SetLanguage() {
    if (!Known(languageName) || !Localization::SetCurrentLanguage(languageName)) return false;
    // Saved only after the switch has succeeded, so a refused language does not overwrite the
    // earlier choice.
    KeyValueStore::SetString(kLanguageKey, languageName);
    return true;
}

void LanguageButton::RestoreSavedLanguage() {
    const std::string saved = KeyValueStore::GetString(kLanguageKey, "");
    // With nothing saved, or the saved language already current, no switch is made.
    if (saved.empty() || saved == Localization::CurrentLanguage()) return;
    if (!Known(saved)) {
        Log::Warning("the language kept ({}) is not in this build", saved);
        return;
    }
    Localization::SetCurrentLanguage(saved);
}
