/*
 * Fills in a chat bubble's header and can mark the bubble as not sent. SetCommon turns the time
 * into text through FormatTimestamp and takes the difficulty's sprites and name from the
 * BattleController. Widgets that are not wired up are skipped, so a bubble may lack some of them.
 */
#include "online/chat/ChatBox.h"

#include <ctime>

#include "battle/BattleController.h"
#include "engine/core/GameObject.h"

std::string ChatBox::FormatTimestamp(int64_t timestamp) {
    std::time_t seconds = static_cast<std::time_t>(timestamp / 1000);
    // Division rounds toward zero, so a time before 1970 with a part second needs one second less:
    // -1500 gives -1, then -2, the second that contains it.
    if (timestamp < 0 && timestamp % 1000 != 0) --seconds;
    std::tm local{};
    localtime_r(&seconds, &local);
    // Hours 0 and 12 both read 12; hour 13 reads 1.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d %s", hour12, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

void ChatBox::SetCommon(const std::string& nickName, int64_t timestamp, int32_t battleDifficulty,
                        const std::string& difficultyText) {
    if (Text* name = userName.Get()) {
        name->richText = false;
        name->SetText(nickName);
    }
    if (Text* time = timeText.Get()) time->SetText(FormatTimestamp(timestamp));
    BattleController* battle = BattleController::CachedInstance();
    // Stays null without a controller or for an index outside its list. That hides the badge, the
    // title and the difficulty text, and a later call with a valid index shows them again.
    const BattleDifficultySprite* look = nullptr;
    if (battle && battleDifficulty >= 0 &&
        static_cast<size_t>(battleDifficulty) < battle->difficultiesSprite.size())
        look = &battle->difficultiesSprite[static_cast<size_t>(battleDifficulty)];
    if (Image* badge = badgeImage.Get()) {
        badge->GetGameObject()->SetActive(look != nullptr);
        if (look) badge->SetSprite(look->badgeSprite);
    }
    if (Image* title = titleImage.Get()) {
        title->GetGameObject()->SetActive(look != nullptr);
        if (look) title->SetSprite(look->titleSprite);
    }
    if (Text* difficulty = battleDifficultyText.Get()) {
        difficulty->GetGameObject()->SetActive(look != nullptr);
        if (look) {
            difficulty->SetTerm(look->nameLocalizedString);
            difficulty->useParameters = true;
            difficulty->parameters = {{"x", difficultyText}};
        }
    }
}

void ChatBox::MarkNotSent() {
    notSent_ = true;
    if (GameObject* mark = notSentMark.Get()) mark->SetActive(true);
    for (Image* image : GetGameObject()->GetComponentsInChildren<Image>()) image->grayscale = 1;
}
