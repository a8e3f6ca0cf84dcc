// A text bubble: wraps at `maxTextWidth` when the text is wider; the text shows as typed.
#pragma once

#include "online/chat/ChatBox.h"

class HorizontalOrVerticalLayoutGroup;

class TextMessageBox : public ChatBox {
public:
    Ref<Text> userMessage;
    float maxTextWidth = 640;
    Ref<HorizontalOrVerticalLayoutGroup> contentLayoutGroup;

    void SetTextMessage(const std::string& nickName, int64_t timestamp, const std::string& message,
                        int32_t battleDifficulty, const std::string& difficultyText);
    // A character's average width, in font sizes.
    static constexpr float kAverageAdvance = 0.55f;
    static float PreferredWidth(const std::string& text, float fontSize);
    // The text's width was capped (it wraps).
    bool IsWidthConstrained() const { return constrained_; }

private:
    bool constrained_ = false;
};
