// The cloud backend the game's online layer talks to: remote configuration, sign-in with a
// provider's token (and the providers' own token desk), per-user file storage with
// generations, a realtime database whose children are followed by long polling, and analytics.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesClock.h"
#include "services/ServicesModule.h"
#include "services/cloud/ChatRules.h"

class ServicesRequest;

namespace httplib {
struct Response;
}

class CloudBackendModule : public ServicesModule {
public:
    std::string Name() const override { return "cloud"; }
    bool Register(ServicesServer& server, std::string* error) override;
    void Stopping() override;

    static constexpr int64_t kProviderTokenSeconds = 10 * 60;
    static constexpr int64_t kIdTokenSeconds = 3600;
    static constexpr size_t kMaxObjectBytes = 4u << 20;
    static constexpr size_t kMaxDatabaseValueBytes = 64u << 10;
    static constexpr int kMaxWaitMs = 30000;
    // The storage error code of an object that does not exist.
    static constexpr int kObjectNotFound = -13010;
    // The world chat's node: writes are stamped by the backend, which keeps the newest 20.
    static constexpr const char* kMessagesNode = "messages";
    static constexpr size_t kMaxMessages = 20;
    // Chat writes a user may make in a window of 10 seconds.
    static constexpr size_t kMaxChatWritesPerWindow = 5;
    static constexpr int64_t kChatWindowSeconds = 10;

private:
    void RegisterRemoteConfig(ServicesServer& server);
    void RegisterAuth(ServicesServer& server);
    void RegisterStorage(ServicesServer& server);
    void RegisterDatabase(ServicesServer& server);
    void RegisterAnalytics(ServicesServer& server);

    // The uid of a valid ID token, or nothing after answering 401.
    std::optional<std::string> Authenticate(const ServicesRequest& req, httplib::Response& res);
    // New ID and refresh tokens for the user, stored hashed; the sign-in answer.
    std::optional<nlohmann::json> IssueSession(const std::string& uid,
                                               const std::string& refreshToken);
    // The seed's values with the admin's values over them.
    nlohmann::json RemoteValues();
    int64_t NowSeconds() const;
    // Records a database write and wakes the pollers; returns its sequence number.
    std::optional<int64_t> RecordChange(const std::string& node, const std::string& key,
                                        const std::optional<nlohmann::json>& value);

    // Reads the seed's sign-in and chat sections; false with the reason when they do not read.
    bool ReadAuthAndChatSeed(const nlohmann::json& cloud, const std::string& seedPath,
                             std::string* error);
    // A chat message as the backend stores it: the sender, name and time stamped from the
    // token, the profile and the clock; nothing after answering when it may not be written.
    std::optional<nlohmann::json> StampedMessage(const std::string& uid, const std::string& key,
                                                 const nlohmann::json& body,
                                                 httplib::Response& res);
    // Removes the oldest messages past the newest 20.
    void TrimMessages();

    ServicesServer* server_ = nullptr;
    // The audiences provider tokens may name; empty (no seed) leaves the audience unchecked.
    std::set<std::string> webClientIds_;
    ChatRules chatRules_;
    std::mutex chatRateMutex_;
    std::map<std::string, std::deque<int64_t>> chatWrites_;
    nlohmann::json seedValues_ = nlohmann::json::object();
    int64_t seedMinimumFetchInterval_ = 0;

    std::mutex throttleMutex_;
    std::map<std::string, ServicesClock::TimePoint> lastFetch_;

    std::mutex changesMutex_;
    std::condition_variable changesCv_;
    int64_t latestSeq_ = 0;
    bool stopping_ = false;
};
