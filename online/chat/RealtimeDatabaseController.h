// The world chat's data client: the newest messages of the "messages" node, a cache of the
// newest 20 ordered by time, the live feed of new ones, and sending with an immediate local
// echo that is taken back when the write fails. The backend stamps sender, name and time and
// keeps its node trimmed; the client neither trims nor removes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/events/Action.h"
#include "online/chat/MessageData.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudDatabase.h"

class RealtimeDatabaseController : public Singleton<RealtimeDatabaseController> {
public:
    static constexpr int MaxMessages = 20;
    static constexpr const char* kMessagesNode = "messages";

    std::optional<DatabaseReference> messagesRef;
    std::map<std::string, MessageData> messageCache;
    std::map<int64_t, std::string> timestampToKeyMap;
    std::set<std::string> processedMessageKeys;
    bool isInitialized = false;
    bool isDestroyed = false;
    Ref<FirebaseServiceController> cachedFirebase;

    // Every message that arrives live, and every own message sent (the local echo).
    Action<const MessageData&> OnNewMessage;
    // The first load is done and the live feed is attached.
    Action<> OnInitialMessagesLoaded;
    // An own message the backend did not take; its echo has left the cache.
    Action<const MessageData&> OnMessageNotSent;

    // Starts the chat when the backend is ready and the remote switch is on.
    void TryInitialize();
    // Starts the chat when the backend is ready, whatever the switch says.
    void EnsureInitialized();
    void SendMessageToFirebase(const std::string& username, const std::string& message,
                               int32_t battleDifficulty, const std::string& battleId);
    void SendStickerToFirebase(const std::string& username, const std::string& stickerId,
                               int32_t battleDifficulty, const std::string& battleId);
    std::vector<MessageData> GetCachedMessagesSorted() const;
    std::optional<MessageData> GetLatestMessage() const;
    void LoadAllCachedMessages();
    static bool HasInstance();

    // One child of the node; the message cached (and raised when `notify`), or nothing for a
    // child already seen or one that does not read.
    std::optional<MessageData> ProcessSnapshot(const DataSnapshot& snapshot, bool notify);
    void AddToCache(const std::string& key, const MessageData& message);
    // What an unreadable child shows.
    static MessageData PlaceholderMessage();
    static int64_t NowMilliseconds();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void FirstLoad();
    void AttachLiveQuery(int64_t startAt);
    void Send(MessageData message, bool sticker);
    void CleanUp();
    void Unsubscribe();

    uint64_t readyToken_ = 0;
    uint64_t remoteConfigToken_ = 0;
    std::optional<uint64_t> childAddedListener_;
};
