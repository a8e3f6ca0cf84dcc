/*
 * Feeds a time-ordered message cache from three sources: one query for the newest children, a live
 * listener attached when that query ends, and the player's own sends. All three store through
 * AddToCache, whose record of keys lets ProcessSnapshot skip a child it has already taken.
 * Start-up may be asked for repeatedly, since isInitialized lets it through once. The cache is
 * filled before OnNewMessage is raised for a new message, so a handler can already read it there.
 */
#include "online/chat/RealtimeDatabaseController.h"

#include <chrono>

#include "engine/log/Log.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
std::optional<MessageData> FromRecord(const nlohmann::json& value, std::string* why) {
    auto m = MessageData::FromJson(value);
    if (!m && why) *why = "members of the wrong kind";
    return m;
}
}  // namespace

int64_t RealtimeDatabaseController::NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

MessageData RealtimeDatabaseController::PlaceholderMessage() {
    // Takes the current time, so it sorts among the newest messages. The empty user ID keeps the
    // chat panel from treating it as the player's own.
    return MessageData("", "Unknown User", "Message could not be parsed", "", NowMilliseconds(), 0,
                       "");
}

bool RealtimeDatabaseController::HasInstance() {
    return CachedInstance() != nullptr;
}

void RealtimeDatabaseController::OnStarted() {
    cachedFirebase.Reset(FirebaseServiceController::Instance());
    if (FirebaseServiceController* firebase = cachedFirebase.Get()) {
        Ref<RealtimeDatabaseController> self(this);
        readyToken_ = firebase->OnFirebaseReady.Add([self] {
            if (auto* live = self.Get()) live->TryInitialize();
        });
        remoteConfigToken_ = firebase->onFireBaseRemoteConfigLoad.Add([self] {
            if (auto* live = self.Get()) live->TryInitialize();
        });
    }
    // Backend readiness and the remote switch can come in either order, or be there already, so
    // the start is tried on both events and once here.
    TryInitialize();
}

void RealtimeDatabaseController::TryInitialize() {
    FirebaseServiceController* firebase = cachedFirebase.Get();
    if (isDestroyed || isInitialized || !firebase) return;
    if (firebase->IsFirebaseReady() && firebase->IsOnlineChatEnabled()) EnsureInitialized();
}

// The chat panel calls this each time it draws the cache, so repeats must have no effect. Before
// the backend is ready it returns with isInitialized still false, and a later call can succeed.
void RealtimeDatabaseController::EnsureInitialized() {
    if (isDestroyed || isInitialized) return;
    if (!cachedFirebase) cachedFirebase.Reset(FirebaseServiceController::Instance());
    FirebaseServiceController* firebase = cachedFirebase.Get();
    if (!firebase || !firebase->IsFirebaseReady()) return;
    messagesRef = CloudDatabase::DefaultInstance().GetReference(kMessagesNode);
    FirstLoad();
}

void RealtimeDatabaseController::FirstLoad() {
    // Set before the query answers: a second call would otherwise start a second load and
    // listener. It also means Send works while the load is still running.
    isInitialized = true;
    Ref<RealtimeDatabaseController> self(this);
    messagesRef->OrderByChild("timestamp")
        .LimitToLast(MaxMessages)
        .GetValueAsync()
        .ContinueWithOnMainThread([self](const CloudTask<DataSnapshot>& task) {
            RealtimeDatabaseController* live = self.Get();
            if (!live || live->isDestroyed || !live->messagesRef) return;
            // Stays 0 when the node is empty or the load fails; the live query then starts from 0
            // and delivers what the load did not.
            int64_t largest = 0;
            if (task.IsCompletedSuccessfully() && task.Result().Exists()) {
                for (const DataSnapshot& child : task.Result().Children)
                    if (auto m = live->ProcessSnapshot(child, false))
                        largest = std::max(largest, m->timestamp);
            } else if (task.IsFaulted()) {
                Log::Error("Chat initial load failed: {}", task.ExceptionText());
            }
            // Attached before the event, so handlers of OnInitialMessagesLoaded run with the feed
            // in place. Both steps follow a failed load too.
            live->AttachLiveQuery(largest);
            try {
                live->OnInitialMessagesLoaded.Invoke();
            } catch (const std::exception& e) {
                Log::Error("Error invoking OnInitialMessagesLoaded: {}", e.what());
            }
        });
}

void RealtimeDatabaseController::AttachLiveQuery(int64_t startAt) {
    Ref<RealtimeDatabaseController> self(this);
    childAddedListener_ = messagesRef->OrderByChild("timestamp")
                              .StartAt(startAt)
                              .AddChildAdded([self](const DataSnapshot& child) {
                                  RealtimeDatabaseController* live = self.Get();
                                  if (!live || live->isDestroyed || !child.Exists()) return;
                                  live->ProcessSnapshot(child, true);
                              });
}

std::optional<MessageData> RealtimeDatabaseController::ProcessSnapshot(const DataSnapshot& snapshot,
                                                                       bool notify) {
    // Send records the key of an own message before the write, so the listener's report of that
    // child ends here and the echo is not shown twice.
    if (processedMessageKeys.count(snapshot.Key)) return std::nullopt;
    const nlohmann::json& value = snapshot.Value;
    std::optional<MessageData> message;
    std::string why;
    try {
        if (value.is_object()) {
            message = FromRecord(value, &why);
            // A record without a timestamp is placed at its time of arrival, which puts it among
            // the newest.
            if (message && !value.contains("timestamp")) message->timestamp = NowMilliseconds();
            if (!message) {
                Log::Error("Failed to parse message data from raw JSON: {}", value.dump());
                return std::nullopt;
            }
        } else if (value.is_string()) {
            std::string text = value.get<std::string>();
            // Text that holds just the members gets its braces: "a":1 becomes {"a":1}.
            if (!text.empty() && text.front() != '{') text = "{" + text + "}";
            message = MessageData::FromJsonText(text);
            if (!message) {
                Log::Error("Error parsing JSON string: not a message");
                const std::string raw = value.dump();
                if (raw.empty()) {
                    Log::Error("Raw JSON is null or empty");
                    return std::nullopt;
                }
                message = MessageData::FromJsonText(raw);
                if (!message) {
                    Log::Error("Error parsing raw JSON: not a message");
                    return std::nullopt;
                }
            }
        } else {
            // Null, numbers, booleans and arrays land here. The number 5 becomes "{5}", which is
            // not valid JSON. A value that does not read is cached as the placeholder, while an
            // unreadable object or string is dropped.
            const std::string raw = value.is_null() ? "" : value.dump();
            if (raw.empty()) {
                Log::Warning("Unsupported value type: {} and raw JSON is empty", value.type_name());
                message = PlaceholderMessage();
            } else {
                std::string text = raw.front() == '{' ? raw : "{" + raw + "}";
                message = MessageData::FromJsonText(text);
                if (!message) {
                    Log::Error("Error parsing raw JSON: not a message, JSON: {}", text);
                    message = PlaceholderMessage();
                }
            }
        }
    } catch (const std::exception& e) {
        Log::Error("Error handling new message: {}\nSnapshot Value: {}", e.what(), value.dump());
        return std::nullopt;
    }
    AddToCache(snapshot.Key, *message);
    if (notify) OnNewMessage.Invoke(*message);
    return message;
}

void RealtimeDatabaseController::AddToCache(const std::string& key, const MessageData& message) {
    messageCache[key] = message;
    processedMessageKeys.insert(key);
    // The map holds one key per slot, so a clash moves up: with 1000 and 1001 taken, another
    // message stamped 1000 gets 1002. Only the slot moves; the message keeps its own timestamp.
    int64_t slot = message.timestamp;
    while (timestampToKeyMap.count(slot)) ++slot;
    timestampToKeyMap[slot] = key;
    // The 21st entry pushes out the lowest slot, which is the one just added if it is older than
    // the rest. processedMessageKeys is left alone, so an evicted child is not taken in again.
    while (timestampToKeyMap.size() > static_cast<size_t>(MaxMessages)) {
        auto lowest = timestampToKeyMap.begin();
        messageCache.erase(lowest->second);
        timestampToKeyMap.erase(lowest);
    }
}

std::vector<MessageData> RealtimeDatabaseController::GetCachedMessagesSorted() const {
    std::vector<MessageData> list;
    // Map order is slot order, so the list runs from oldest to newest without a sort.
    for (const auto& [slot, key] : timestampToKeyMap)
        if (auto it = messageCache.find(key); it != messageCache.end()) list.push_back(it->second);
    return list;
}

std::optional<MessageData> RealtimeDatabaseController::GetLatestMessage() const {
    if (timestampToKeyMap.empty()) return std::nullopt;
    auto it = messageCache.find(timestampToKeyMap.rbegin()->second);
    if (it == messageCache.end()) return std::nullopt;
    return it->second;
}

void RealtimeDatabaseController::LoadAllCachedMessages() {
    // Works on a copy, so a handler that changes the cache does not disturb the loop.
    auto list = GetCachedMessagesSorted();
    for (const auto& m : list) OnNewMessage.Invoke(m);
    Log::Info("Loaded {} messages from cache", list.size());
}

void RealtimeDatabaseController::SendMessageToFirebase(const std::string& username,
                                                       const std::string& message,
                                                       int32_t battleDifficulty,
                                                       const std::string& battleId) {
    Send(MessageData("", username, message, "", 0, battleDifficulty, battleId), false);
}

void RealtimeDatabaseController::SendStickerToFirebase(const std::string& username,
                                                       const std::string& stickerId,
                                                       int32_t battleDifficulty,
                                                       const std::string& battleId) {
    Send(MessageData("", username, "", stickerId, 0, battleDifficulty, battleId), true);
}

void RealtimeDatabaseController::Send(MessageData message, bool sticker) {
    if (!isInitialized || isDestroyed || !messagesRef) return;
    message.timestamp = NowMilliseconds();
    FirebaseServiceController* firebase = cachedFirebase.Get();
    if (!firebase) firebase = FirebaseServiceController::Instance();
    message.userID = firebase ? firebase->UserId() : "";
    // Push yields the key before the message is written, and the echo is cached under it. The
    // listener's duplicate check and the removal after a failed write both rely on that same key.
    DatabaseReference child = messagesRef->Push();
    const std::string key = child.Key();
    AddToCache(key, message);
    OnNewMessage.Invoke(message);
    Ref<RealtimeDatabaseController> self(this);
    // The callback carries its own copy of the message, equal to the one echoed, which lets the
    // chat panel find the bubble to mark.
    child.UpdateChildrenAsync(message.ToJson())
        .ContinueWithOnMainThread([self, key, message, sticker](const CloudVoidTask& task) {
            RealtimeDatabaseController* live = self.Get();
            if (!live || task.IsCanceled()) return;
            if (task.IsCompletedSuccessfully()) {
                if (sticker)
                    Log::Info("Sticker sent successfully");
                else
                    Log::Info("Message sent successfully");
                return;
            }
            Log::Error("Transaction failed: {}", task.ExceptionText());
            // Takes back all that AddToCache recorded. The time map is searched by value because
            // the slot may have moved up from the timestamp.
            live->messageCache.erase(key);
            live->processedMessageKeys.erase(key);
            for (auto it = live->timestampToKeyMap.begin(); it != live->timestampToKeyMap.end();
                 ++it)
                if (it->second == key) {
                    live->timestampToKeyMap.erase(it);
                    break;
                }
            Log::Error("Failed to send message to server. Please try again.");
            live->OnMessageNotSent.Invoke(message);
        });
}

void RealtimeDatabaseController::Unsubscribe() {
    if (FirebaseServiceController* firebase = cachedFirebase.Get()) {
        firebase->OnFirebaseReady.Remove(readyToken_);
        firebase->onFireBaseRemoteConfigLoad.Remove(remoteConfigToken_);
    }
    cachedFirebase.Reset(nullptr);
}

void RealtimeDatabaseController::CleanUp() {
    if (isDestroyed) return;
    // Set before the rest, so that load and feed callbacks still to come return early and no new
    // start begins.
    isDestroyed = true;
    Unsubscribe();
    if (!isInitialized || !messagesRef) return;
    if (childAddedListener_) DatabaseQuery::RemoveChildAdded(*childAddedListener_);
    childAddedListener_.reset();
    // Only the registered instance resets the singleton, so a duplicate that goes away does not
    // unregister it.
    if (CachedInstance() == this) {
        OnNewMessage.Clear();
        OnInitialMessagesLoaded.Clear();
        OnMessageNotSent.Clear();
        messageCache.clear();
        timestampToKeyMap.clear();
        processedMessageKeys.clear();
        ResetInstance();
    }
    isInitialized = false;
}

void RealtimeDatabaseController::OnDestroyed() {
    CleanUp();
}
