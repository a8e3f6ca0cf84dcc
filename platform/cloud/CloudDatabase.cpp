#include "platform/cloud/CloudDatabase.h"

#include <chrono>
#include <random>
#include <set>

#include "engine/log/Log.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/cloud/CloudHttp.h"

namespace {

std::unique_ptr<CloudDatabase>& Instance() {
    static std::unique_ptr<CloudDatabase> instance;
    return instance;
}

int Rank(const nlohmann::json& v) {
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}

// Runs `work` on the main thread once `seconds` of real time have passed.
void PostAfter(double seconds, std::function<void()> work) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(seconds));
    auto check = std::make_shared<std::function<void()>>();
    // Only the queued call holds the check: a queue emptied before the time is up (a reset, the
    // end of the run) frees it instead of leaving it holding itself.
    std::weak_ptr<std::function<void()>> self = check;
    *check = [due, work = std::move(work), self]() mutable {
        if (std::chrono::steady_clock::now() < due) {
            if (auto again = self.lock()) MainThreadQueue::Post([again] { (*again)(); });
            return;
        }
        auto run = std::move(work);
        run();
    };
    MainThreadQueue::Post([check] { (*check)(); });
}

DataSnapshot ChildOf(const nlohmann::json& entry) {
    return {entry.value("key", ""), entry.value("value", nlohmann::json()), {}};
}

// Runs `send` with the ID token's header, or faults `task`.
void WithIdToken(CloudVoidTask task,
                 std::function<void(std::vector<std::pair<std::string, std::string>>)> send) {
    CloudAuth::DefaultInstance().GetIdTokenAsync().WhenDone(
        [task, send](const CloudTask<std::string>& token) mutable {
            if (!token.IsCompletedSuccessfully())
                return task.SetError({401, "database: " + token.ExceptionText()});
            send({{"Authorization", "Bearer " + token.Result()}});
        });
}

}  // namespace

// One query's child-added notifications: a first read from the start value, then long polls
// from the sequence number that read returned.
class ChildAddedFeed : public std::enable_shared_from_this<ChildAddedFeed> {
public:
    ChildAddedFeed(DatabaseQuery query, std::function<void(const DataSnapshot&)> handler)
        : query_(std::move(query)), handler_(std::move(handler)) {}
    // The HTTP client may be gone when this runs at exit: a late reply finds the feed gone.
    ~ChildAddedFeed() { stopped_ = true; }

    void Start() { Read(); }
    void Stop() {
        stopped_ = true;
        CloudHttp::Cancel(requestId_);
        requestId_ = 0;
    }

private:
    void Read() {
        std::weak_ptr<ChildAddedFeed> weak = weak_from_this();
        requestId_ = CloudHttp::Send(
            "GET", query_.QueryPath(), "", {}, CloudHttp::kTimeoutSeconds,
            [weak](const HttpResponse& r) {
                auto self = weak.lock();
                if (!self || self->stopped_) return;
                self->requestId_ = 0;
                auto json = CloudHttp::JsonOf(r);
                if (r.status != 200 || !json || !json->is_object()) {
                    self->Retry([](ChildAddedFeed& feed) { feed.Read(); });
                    return;
                }
                self->cursor_ = json->value("seq", int64_t{0});
                for (const auto& entry : json->value("children", nlohmann::json::array())) {
                    if (self->stopped_) return;
                    DataSnapshot child = ChildOf(entry);
                    self->known_.insert(child.Key);
                    self->handler_(child);
                }
                if (!self->stopped_) self->Poll();
            });
    }

    void Poll() {
        std::weak_ptr<ChildAddedFeed> weak = weak_from_this();
        std::string path = "/cloud/v1/db/" + CloudHttp::Escape(query_.node_) +
                           "/changes?after=" + std::to_string(cursor_) +
                           "&waitMs=" + std::to_string(CloudDatabase::kWaitMs);
        requestId_ = CloudHttp::Send(
            "GET", path, "", {}, CloudDatabase::kWaitMs / 1000.0 + 5.0,
            [weak](const HttpResponse& r) {
                auto self = weak.lock();
                if (!self || self->stopped_) return;
                self->requestId_ = 0;
                auto json = CloudHttp::JsonOf(r);
                if (r.status != 200 || !json || !json->is_object()) {
                    self->Retry([](ChildAddedFeed& feed) { feed.Poll(); });
                    return;
                }
                for (const auto& change : json->value("changes", nlohmann::json::array())) {
                    if (self->stopped_) return;
                    if (change.value("removed", false)) continue;
                    DataSnapshot child = ChildOf(change);
                    if (self->known_.count(child.Key) || !self->Admits(child)) continue;
                    self->known_.insert(child.Key);
                    self->handler_(child);
                }
                if (self->stopped_) return;
                self->cursor_ = std::max(self->cursor_, json->value("seq", self->cursor_));
                self->Poll();
            });
    }

    bool Admits(const DataSnapshot& child) const {
        if (!query_.startAt_) return true;
        nlohmann::json order = DatabaseQuery::OrderValue(child.Key, child.Value, query_.orderBy_);
        return DatabaseQuery::Compare(order, *query_.startAt_) >= 0;
    }

    void Retry(void (*step)(ChildAddedFeed&)) {
        std::weak_ptr<ChildAddedFeed> weak = weak_from_this();
        PostAfter(CloudDatabase::kRetrySeconds, [weak, step] {
            if (auto self = weak.lock(); self && !self->stopped_) step(*self);
        });
    }

    DatabaseQuery query_;
    std::function<void(const DataSnapshot&)> handler_;
    std::set<std::string> known_;
    int64_t cursor_ = 0;
    uint64_t requestId_ = 0;
    bool stopped_ = false;
};

int DatabaseQuery::Compare(const nlohmann::json& a, const nlohmann::json& b) {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 3) {
        double x = a.get<double>(), y = b.get<double>();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (ra == 4) return a.get<std::string>().compare(b.get<std::string>());
    return 0;
}

nlohmann::json DatabaseQuery::OrderValue(const std::string& key, const nlohmann::json& value,
                                         const std::string& orderBy) {
    if (orderBy.empty()) return key;
    if (!value.is_object() || !value.contains(orderBy)) return nullptr;
    return value[orderBy];
}

DatabaseQuery DatabaseQuery::OrderByChild(const std::string& child) const {
    DatabaseQuery q = *this;
    q.orderBy_ = child;
    return q;
}
DatabaseQuery DatabaseQuery::LimitToLast(int count) const {
    DatabaseQuery q = *this;
    q.limitToLast_ = count;
    return q;
}
DatabaseQuery DatabaseQuery::StartAt(nlohmann::json value) const {
    DatabaseQuery q = *this;
    q.startAt_ = std::move(value);
    return q;
}

std::string DatabaseQuery::QueryPath() const {
    std::string path = "/cloud/v1/db/" + CloudHttp::Escape(node_);
    std::string query;
    auto add = [&query](const std::string& name, const std::string& value) {
        query += (query.empty() ? "?" : "&") + name + "=" + CloudHttp::Escape(value);
    };
    if (!orderBy_.empty()) add("orderBy", orderBy_);
    if (limitToLast_) add("limitToLast", std::to_string(*limitToLast_));
    if (startAt_) add("startAt", startAt_->dump());
    return path + query;
}

CloudTask<DataSnapshot> DatabaseQuery::GetValueAsync() const {
    CloudTask<DataSnapshot> task;
    std::string node = node_;
    CloudHttp::Send("GET", QueryPath(), "", {}, CloudHttp::kTimeoutSeconds,
                    [task, node](const HttpResponse& r) mutable {
                        auto json = CloudHttp::JsonOf(r);
                        if (r.status != 200 || !json || !json->is_object())
                            return task.SetError(CloudHttp::ErrorOf(r, "database read"));
                        DataSnapshot snapshot{node, nullptr, {}};
                        for (const auto& entry : json->value("children", nlohmann::json::array()))
                            snapshot.Children.push_back(ChildOf(entry));
                        task.SetResult(std::move(snapshot));
                    });
    return task;
}

uint64_t DatabaseQuery::AddChildAdded(std::function<void(const DataSnapshot&)> onChildAdded) const {
    CloudDatabase& db = CloudDatabase::DefaultInstance();
    uint64_t id = db.nextListenerId_++;
    auto feed = std::make_shared<ChildAddedFeed>(*this, std::move(onChildAdded));
    db.feeds_[id] = feed;
    feed->Start();
    return id;
}

void DatabaseQuery::RemoveChildAdded(uint64_t listenerId) {
    if (!Instance()) return;
    auto& feeds = Instance()->feeds_;
    auto it = feeds.find(listenerId);
    if (it == feeds.end()) return;
    // Kept alive until this call returns: the listener may be removing itself from inside.
    std::shared_ptr<ChildAddedFeed> feed = it->second;
    feeds.erase(it);
    feed->Stop();
}

DatabaseReference DatabaseReference::Child(const std::string& key) const {
    DatabaseReference child;
    child.node_ = node_;
    child.key_ = key;
    return child;
}

DatabaseReference DatabaseReference::Push() const {
    static const char* alphabet =
        "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    static std::mt19937_64 random{std::random_device{}()};
    static int64_t lastTime = 0;
    static int serial = 0;
    int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // Keys made within one millisecond still sort in the order they were made.
    serial = now == lastTime ? serial + 1 : 0;
    lastTime = now;
    std::string key(8, ' ');
    for (int i = 7; i >= 0; --i, now /= 64) key[i] = alphabet[now % 64];
    key += alphabet[(serial >> 6) % 64];
    key += alphabet[serial % 64];
    for (int i = 0; i < 10; ++i) key += alphabet[random() % 64];
    return Child(key);
}

CloudVoidTask DatabaseReference::UpdateChildrenAsync(const nlohmann::json& members) const {
    CloudVoidTask task;
    std::string path = "/cloud/v1/db/" + CloudHttp::Escape(node_) + "/" + CloudHttp::Escape(key_);
    std::string body = members.dump();
    WithIdToken(task, [task, path, body](auto headers) mutable {
        CloudHttp::Send("PATCH", path, body, std::move(headers), CloudHttp::kTimeoutSeconds,
                        [task](const HttpResponse& r) mutable {
                            if (r.status != 200)
                                return task.SetError(CloudHttp::ErrorOf(r, "database write"));
                            task.SetResult({});
                        });
    });
    return task;
}

CloudVoidTask DatabaseReference::RemoveValueAsync() const {
    CloudVoidTask task;
    std::string path = "/cloud/v1/db/" + CloudHttp::Escape(node_) + "/" + CloudHttp::Escape(key_);
    WithIdToken(task, [task, path](auto headers) mutable {
        CloudHttp::Send("DELETE", path, "", std::move(headers), CloudHttp::kTimeoutSeconds,
                        [task](const HttpResponse& r) mutable {
                            if (r.status != 200)
                                return task.SetError(CloudHttp::ErrorOf(r, "database delete"));
                            task.SetResult({});
                        });
    });
    return task;
}

CloudDatabase& CloudDatabase::DefaultInstance() {
    if (!Instance()) Instance().reset(new CloudDatabase());
    return *Instance();
}

void CloudDatabase::ResetDefaultInstance() {
    if (Instance())
        for (auto& [id, feed] : Instance()->feeds_) feed->Stop();
    Instance().reset();
}

CloudDatabase::~CloudDatabase() = default;

DatabaseReference CloudDatabase::GetReference(const std::string& node) const {
    DatabaseReference ref;
    ref.node_ = node;
    return ref;
}
