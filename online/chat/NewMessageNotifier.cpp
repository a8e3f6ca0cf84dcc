/*
 * Tracks the latest and the last read chat message, keeps both in the key-value store, and drives
 * the preview line and the ping. Stored messages are loaded before it subscribes to new ones, so
 * arrivals are compared with the state of the previous run. Messages are ordered by timestamp
 * alone. Opening the chat is what moves the read mark forward.
 */
#include "online/chat/NewMessageNotifier.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/firebase/FirebaseServiceController.h"

// Empty both for a missing key and for stored text that does not parse, so a damaged entry counts
// as no message.
std::optional<MessageData> NewMessageNotifier::Read(const char* key) {
    if (!KeyValueStore::HasKey(key)) return std::nullopt;
    return MessageData::FromJsonText(KeyValueStore::GetString(key));
}

void NewMessageNotifier::Store(const char* key, const MessageData& m) {
    KeyValueStore::SetString(key, m.ToJsonText());
}

std::string NewMessageNotifier::PreviewText(const MessageData& m) {
    // A message without text is taken for a sticker: user "Ann" gives "Ann: [Emoji]".
    return m.username + ": " + (m.message.empty() ? std::string("[Emoji]") : m.message);
}

void NewMessageNotifier::OnStarted() {
    latestMessageCached = Read(LATEST_MESSAGE_KEY);
    lastReadMessage = Read(LAST_READ_MESSAGE_KEY);
    // With no read mark yet, the stored latest message counts as read and is saved as such. If
    // that is missing too, the mark stays empty and the first arrival counts as unread.
    if (!lastReadMessage) {
        lastReadMessage = latestMessageCached;
        if (lastReadMessage) Store(LAST_READ_MESSAGE_KEY, *lastReadMessage);
    }
    if (GameObject* ping = messageNotification.Get()) ping->SetActive(false);
    if (latestMessageCached) ShowPreview(*latestMessageCached);
    Ref<NewMessageNotifier> self(this);
    // The token is kept so that OnDestroyed can remove exactly this handler.
    token_ = RealtimeDatabaseController::Instance()->OnNewMessage.Add([self](const MessageData& m) {
        if (NewMessageNotifier* live = self.Get()) live->HandleNewMessage(m);
    });
}

void NewMessageNotifier::OnDestroyed() {
    if (RealtimeDatabaseController* chat = RealtimeDatabaseController::CachedInstance())
        chat->OnNewMessage.Remove(token_);
}

void NewMessageNotifier::ShowPreview(const MessageData& m) {
    if (GameObject* preview = messagePreview.Get()) preview->SetActive(true);
    if (Text* text = notificationText.Get()) {
        text->richText = false;
        text->SetText(PreviewText(m));
    }
}

bool NewMessageNotifier::IsNewMessage(const std::optional<MessageData>& m) const {
    // Strictly newer: an equal timestamp is not new, and with no cached message whatever arrives
    // is.
    return m && (!latestMessageCached || latestMessageCached->timestamp < m->timestamp);
}

bool NewMessageNotifier::IsUnreadMessage(const std::optional<MessageData>& m) const {
    // A missing message or a missing read mark also counts as unread.
    return !m || !lastReadMessage || lastReadMessage->timestamp < m->timestamp;
}

bool NewMessageNotifier::IsPingShown() const {
    const GameObject* ping = messageNotification.Get();
    return ping && ping->ActiveSelf();
}

// The preview shows whatever arrives, even an older message, but the stored latest only moves
// forward. With latest 2000 and last read 1500, an arrival at 1800 is previewed, leaves the latest
// at 2000 and can still light the ping.
void NewMessageNotifier::HandleNewMessage(const MessageData& m) {
    ShowPreview(m);
    if (!latestMessageCached || latestMessageCached->timestamp < m.timestamp) {
        latestMessageCached = m;
        Store(LATEST_MESSAGE_KEY, m);
    }
    if (lastReadMessage && lastReadMessage->timestamp >= m.timestamp) return;
    const FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    // The empty check matters: without it, a message with no userID would pass for the player's
    // own while the user id is still unknown.
    const bool own = firebase && !firebase->UserId().empty() && m.userID == firebase->UserId();
    const OnlineChatPopup* panel = onlineChatState.Get();
    const bool panelOpen = panel && panel->isOpen;
    if (!own && !panelOpen)
        if (GameObject* ping = messageNotification.Get()) ping->SetActive(true);
}

void NewMessageNotifier::OnChatOpened() {
    RealtimeDatabaseController* chat = RealtimeDatabaseController::CachedInstance();
    // Latest and read mark are set to the same message, so only later timestamps count as unread.
    // With no controller or no message both stay as they were, yet the ping is still cleared.
    if (chat)
        if (auto latest = chat->GetLatestMessage()) {
            ShowPreview(*latest);
            latestMessageCached = latest;
            lastReadMessage = latest;
            Store(LATEST_MESSAGE_KEY, *latest);
            Store(LAST_READ_MESSAGE_KEY, *latest);
        }
    if (GameObject* ping = messageNotification.Get()) ping->SetActive(false);
}

void NewMessageNotifier::OnClickNotification() {
    if (GameObject* ping = messageNotification.Get()) ping->SetActive(false);
    if (OnlineChatPopup* panel = onlineChatState.Get()) panel->OnOpen();
}
