// The newest chat message outside the panel: a one-line preview, and a ping while a message
// from someone else is newer than the last one read. The newest and last-read messages are
// kept across runs ("LatestMessageData", "LastReadMessageData"; an unreadable one counts as
// absent).
#pragma once

#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/ui/Text.h"
#include "online/chat/MessageData.h"

class OnlineChatPopup;

class NewMessageNotifier : public Singleton<NewMessageNotifier> {
public:
    static constexpr const char* LATEST_MESSAGE_KEY = "LatestMessageData";
    static constexpr const char* LAST_READ_MESSAGE_KEY = "LastReadMessageData";

    Ref<GameObject> messageNotification;
    Ref<Text> notificationText;
    // The preview's own object, hidden until there is a message to show.
    Ref<GameObject> messagePreview;
    std::optional<MessageData> latestMessageCached;
    std::optional<MessageData> lastReadMessage;
    Ref<OnlineChatPopup> onlineChatState;

    void OnChatOpened();
    void OnClickNotification();
    bool IsNewMessage(const std::optional<MessageData>& m) const;
    bool IsUnreadMessage(const std::optional<MessageData>& m) const;
    // "name: text", or "name: [Emoji]" for a sticker.
    static std::string PreviewText(const MessageData& m);
    bool IsPingShown() const;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void HandleNewMessage(const MessageData& m);
    void ShowPreview(const MessageData& m);
    static std::optional<MessageData> Read(const char* key);
    static void Store(const char* key, const MessageData& m);
    uint64_t token_ = 0;
};
