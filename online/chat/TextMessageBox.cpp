#include "online/chat/TextMessageBox.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

float TextMessageBox::PreferredWidth(const std::string& text, float fontSize) {
    // The width the text asks for on one line: its code points at the font's average advance
    // (the headless engine has no font to measure with, and the window's lays out the same).
    size_t codePoints = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++codePoints;
    return static_cast<float>(codePoints) * fontSize * kAverageAdvance;
}

void TextMessageBox::SetTextMessage(const std::string& nickName, int64_t timestamp,
                                    const std::string& message, int32_t battleDifficulty,
                                    const std::string& difficultyText) {
    SetCommon(nickName, timestamp, battleDifficulty, difficultyText);
    Text* text = userMessage.Get();
    if (!text) return;
    // Another player's text is shown exactly as typed: "<size=200>" is not markup here.
    text->richText = false;
    text->SetText(message);
    auto* rect = text->GetGameObject()->GetComponent<RectTransform>();
    const float preferred = PreferredWidth(message, text->fontSize);
    constrained_ = preferred > maxTextWidth;
    if (auto* group = contentLayoutGroup.Get(); group && constrained_)
        group->childControlWidth = false;
    if (rect) {
        rect->sizeDelta.Edit().x = constrained_ ? maxTextWidth : preferred;
        // Wrapped lines make the text taller.
        const float lines = constrained_ ? std::ceil(preferred / maxTextWidth) : 1;
        rect->sizeDelta.Edit().y = lines * text->fontSize * 1.25f;
    }
    UILayout::LayoutTree(GetGameObject());
}
