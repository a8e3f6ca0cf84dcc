// The realtime database: node references, ordered queries with limit-to-last and start-at,
// one-time reads, child-added notifications (followed by long polling), push ids made on the
// device, member updates and removal. Reads need no sign-in; writes carry the ID token.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cloud/CloudTask.h"

struct DataSnapshot {
    std::string Key;
    nlohmann::json Value;
    // For a node: its children in the query's order.
    std::vector<DataSnapshot> Children;
    bool Exists() const { return !Value.is_null() || !Children.empty(); }
};

class DatabaseQuery {
public:
    DatabaseQuery OrderByChild(const std::string& child) const;
    DatabaseQuery LimitToLast(int count) const;
    // Children whose ordering value is at least `value` (inclusive).
    DatabaseQuery StartAt(nlohmann::json value) const;

    CloudTask<DataSnapshot> GetValueAsync() const;
    // Calls `onChildAdded` on the main thread for each child the query holds now, in order,
    // then for each child added later that the query admits, once each, in the order written.
    // Returns the listener's id for RemoveChildAdded.
    uint64_t AddChildAdded(std::function<void(const DataSnapshot&)> onChildAdded) const;
    static void RemoveChildAdded(uint64_t listenerId);

    const std::string& Node() const { return node_; }

    // The ordering rule of the database: null, false, true, numbers, texts, then records.
    static int Compare(const nlohmann::json& a, const nlohmann::json& b);
    // The value a child is ordered by under `orderBy` (its key without one).
    static nlohmann::json OrderValue(const std::string& key, const nlohmann::json& value,
                                     const std::string& orderBy);

protected:
    std::string QueryPath() const;
    std::string node_;
    std::string orderBy_;
    std::optional<int> limitToLast_;
    std::optional<nlohmann::json> startAt_;
    friend class CloudDatabase;
    friend class ChildAddedFeed;
};

class DatabaseReference : public DatabaseQuery {
public:
    // The reference of one child of this node.
    DatabaseReference Child(const std::string& key) const;
    // A child with a new key made on the device: time-ordered, unique with high likelihood.
    DatabaseReference Push() const;
    // The child's key; empty for a node.
    const std::string& Key() const { return key_; }
    // Writes the members into the child (the others are kept). Needs a signed-in user.
    CloudVoidTask UpdateChildrenAsync(const nlohmann::json& members) const;
    CloudVoidTask RemoveValueAsync() const;

private:
    std::string key_;
    friend class CloudDatabase;
};

class ChildAddedFeed;

class CloudDatabase {
public:
    static CloudDatabase& DefaultInstance();
    // Stops every listener.
    static void ResetDefaultInstance();
    ~CloudDatabase();

    DatabaseReference GetReference(const std::string& node) const;

    // How long the backend holds a poll open when nothing is written.
    static constexpr int kWaitMs = 8000;
    // After a failed read or poll.
    static constexpr double kRetrySeconds = 1.0;

private:
    friend class DatabaseQuery;
    uint64_t nextListenerId_ = 1;
    std::map<uint64_t, std::shared_ptr<ChildAddedFeed>> feeds_;
};
