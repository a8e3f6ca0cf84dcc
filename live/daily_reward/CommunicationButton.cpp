/*
 * Types a line into the bubble through one routine; each new line stops the running one first, so
 * two lines never mix. isShowDialog is true while typing, and canCloseDialog, when set during
 * typing, asks the routine to finish at its next step. Random lines and farewells share the same
 * start method, where an empty text means "use currentTextIndex".
 */
#include "live/daily_reward/CommunicationButton.h"

#include <algorithm>

#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void CommunicationButton::ShowMessageDialog() {
    // A first tap while typing only raises the flag, and the routine writes the full line after
    // its next character. A tap when idle, or a second one before the routine reacts, moves on to
    // another line.
    if (!isShowDialog || canCloseDialog) {
        ShowNextRandomText();
        return;
    }
    canCloseDialog = true;
}

void CommunicationButton::ShowNextRandomText() {
    StopTextWritingEffect();
    if (Text* t = dialogContentText.Get()) t->SetText("");
    currentTextIndex = GetRandomTextIndex();
    StartTextWritingEffect();
}

int CommunicationButton::GetRandomTextIndex() {
    const int count = static_cast<int>(listDialogLocalizedString.size());
    if (count == 0) return 0;
    // Starts a new round once each index was used, which also keeps the candidates below from
    // being empty. With three lines used as 2, 0, 1, the fourth pick may be any of them, even 1
    // again.
    if (static_cast<int>(usedTextIndices.size()) >= count) usedTextIndices.clear();
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (std::find(usedTextIndices.begin(), usedTextIndices.end(), i) == usedTextIndices.end())
            candidates.push_back(i);
    const int picked = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    usedTextIndices.push_back(picked);
    return picked;
}

void CommunicationButton::ShowText(const std::string& text) {
    if (text.empty()) return;
    StopTextWritingEffect();
    if (Text* t = dialogContentText.Get()) t->SetText("");
    StartTextWritingEffect(text);
}

void CommunicationButton::StartTextWritingEffect() {
    StartTextWritingEffect("");
}

void CommunicationButton::StartTextWritingEffect(const std::string& text) {
    StopTextWritingEffect();
    if (!IsActiveAndEnabled()) return;
    showDialogRoutine = StartRoutine(TextWritingEffectRoutine(text));
}

void CommunicationButton::StopTextWritingEffect() {
    StopRoutine(showDialogRoutine);
}

// The text is taken by value because the routine outlives the caller's string, which in
// ShowFarewell is a temporary.
Routine CommunicationButton::TextWritingEffectRoutine(std::string textToShow) {
    isShowDialog = true;
    canCloseDialog = false;
    std::string text = textToShow;
    if (text.empty() && currentTextIndex >= 0 &&
        static_cast<size_t>(currentTextIndex) < listDialogLocalizedString.size())
        text = Utilities::GetLocalizedString(listDialogLocalizedString[currentTextIndex]);
    if (text.empty()) {
        isShowDialog = false;
        canCloseDialog = true;
        co_return;
    }
    if (GameObject* bubble = dialogObject.Get()) bubble->SetActive(true);
    Text* out = dialogContentText.Get();
    if (out) out->SetText("");
    std::string shown;
    for (size_t i = 0; i < text.size();) {
        co_await WaitForSecondsRealtime(kCharacterDelay);
        // One code point at a time, so that a line in any language types cleanly.
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The UTF-8 lead byte gives the length: 0xE2 means three bytes, plain ASCII one.
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        shown += text.substr(i, len);
        i += len;
        if (Text* t = dialogContentText.Get()) t->SetText(shown);
        if (canCloseDialog) {
            if (Text* t = dialogContentText.Get()) t->SetText(text);
            isShowDialog = false;
            canCloseDialog = true;
            co_return;
        }
    }
    isShowDialog = false;
    canCloseDialog = true;
}

std::string CommunicationButton::PickRandomFarewellForLevel(int level1Based,
                                                            bool isMissingDays) const {
    const auto& entries = listYappingFarewellLocalizedString;
    if (entries.empty()) return "";
    const int last = static_cast<int>(entries.size()) - 1;
    // With 8 entries, level 3 reads entries[2]; level 9 is clamped to entries[7], the same entry
    // missed days use.
    const auto& entry =
        isMissingDays ? entries.back() : entries[std::clamp(level1Based - 1, 0, last)];
    if (entry.options.empty()) return "";
    return entry.options[Random::Range(0, static_cast<int>(entry.options.size()))];
}

void CommunicationButton::ShowFarewell(int level1Based, bool isMissingDays) {
    const std::string term = PickRandomFarewellForLevel(level1Based, isMissingDays);
    if (term.empty()) return;
    ShowText(Utilities::GetLocalizedString(term));
}
