// A language of the settings popup's list. The chosen language is kept in "Current_Language"
// (beside the save, never in the cloud snapshot) and comes back at the next start.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class LanguageButton : public CoreBehaviour {
public:
    static constexpr const char* kLanguageKey = "Current_Language";

    Ref<Image> buttonBG;
    std::string buttonOnSprite;
    std::string buttonOffSprite;
    std::string languageName;
    Ref<Button> button;

    // The on look for the current language, the off look for the others.
    void Init();
    // Makes `languageName` current (and keeps it) when the localization knows it. True when it
    // did: the localization has then told the listeners of "OnChangeLanguage" itself.
    bool SetLanguage();

    // At start-up: the kept language, when there is one the localization knows.
    static void RestoreSavedLanguage();
};
