// One analytics event of the SDK: a name and an ordered list of named text values, with its
// MessagePack form (an element of an upload batch) and its JSON line form (the offline files).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <msgpack.hpp>

// One named text value. "Absent" texts are nothing; every constructor that takes a value makes
// the value present (an absent text becomes "").
struct Parameter {
    std::optional<std::string> name;
    std::optional<std::string> value;

    Parameter() = default;
    Parameter(std::optional<std::string> name, std::optional<std::string> value);
    Parameter(std::optional<std::string> name, const char* value);
    // Integers as decimal text.
    template <class I>
    requires std::integral<I> &&
        (!std::same_as<I, bool>)Parameter(std::optional<std::string> name, I value)
        : Parameter(std::move(name), std::to_string(static_cast<int64_t>(value))) {}
    // The shortest text that reads back as the same double, with the user's decimal separator.
    Parameter(std::optional<std::string> name, double value);

    bool operator==(const Parameter&) const = default;
};

struct EventItem {
    std::optional<std::string> eventName;
    // Nothing when a caller replaced the list by an absent one.
    std::optional<std::vector<Parameter>> parameters = std::vector<Parameter>{};

    EventItem() = default;
    explicit EventItem(std::optional<std::string> eventName);
    EventItem(std::optional<std::string> eventName,
              std::optional<std::vector<Parameter>> parameters);

    // Keeps names unique (exact comparison): an earlier parameter of the same name is removed
    // and the new one goes to the end.
    void AddParameter(Parameter parameter);
    // The value of the parameter of that name; nothing when there is none.
    std::optional<std::string> Get(const std::string& name) const;

    // array(2) [name or nil, nil or array(n) of array(2) [name, value]].
    void Pack(msgpack::packer<msgpack::sbuffer>& packer) const;
    // Nothing for nil; items by position, extra items skipped, missing ones left absent.
    // Throws std::runtime_error for an item of the wrong kind.
    static std::optional<EventItem> Unpack(const msgpack::object& object);
    // The upload body: array(n) of events in batch order.
    static std::string EncodeBatch(const std::vector<EventItem>& batch);
    // Reads a batch body; throws std::runtime_error when the bytes are not one.
    static std::vector<std::optional<EventItem>> DecodeBatch(const std::string& bytes);

    // {"eventName":...,"parameters":[{"name":...,"value":...},...]} on one line, no spaces.
    std::string ToJsonLine() const;
    // Nothing for a line that holds JSON null; throws std::exception for text that is not an
    // event's JSON. Missing members keep their defaults.
    static std::optional<EventItem> FromJsonLine(const std::string& line);

    bool operator==(const EventItem&) const = default;
};
