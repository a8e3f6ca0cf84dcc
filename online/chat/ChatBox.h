// A chat bubble's common part: the sender's name, the local time of sending, and the badge,
// title and name of the sender's difficulty. Texts show as typed (no markup).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ChatBox : public CoreBehaviour {
public:
    Ref<RectTransform> chatBoxRectTransform;
    Ref<Text> userName;
    Ref<Text> timeText;
    Ref<Image> badgeImage;
    Ref<Image> titleImage;
    Ref<Text> battleDifficultyText;
    // The "not sent" mark of an own message the backend did not take.
    Ref<GameObject> notSentMark;

    // Unix milliseconds as "h:mm AM" in the device's time zone.
    static std::string FormatTimestamp(int64_t timestamp);
    // Greys the bubble and shows the mark.
    void MarkNotSent();
    bool IsMarkedNotSent() const { return notSent_; }

protected:
    // Name, time, and the difficulty's look; a difficulty outside the known ones shows neither
    // badge nor title.
    void SetCommon(const std::string& nickName, int64_t timestamp, int32_t battleDifficulty,
                   const std::string& difficultyText);

private:
    bool notSent_ = false;
};
