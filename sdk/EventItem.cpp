// The event records' constructors and their MessagePack and JSON line forms.
#include "sdk/EventItem.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/localization/NumberFormat.h"

namespace {

// Absent text is packed as nil and "" as an empty string, so the two stay distinct on the wire.
void PackText(msgpack::packer<msgpack::sbuffer>& packer, const std::optional<std::string>& text) {
    if (text)
        packer.pack(*text);
    else
        packer.pack_nil();
}

// Takes only nil or a MessagePack string; binary data and numbers throw. The text is copied by
// pointer and length, since the unpacked string has no terminating zero.
std::optional<std::string> UnpackText(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::STR) throw std::runtime_error("expected a text item");
    return std::string(o.via.str.ptr, o.via.str.size);
}

// Items are read by position. The constructor turns an absent value into "", so array(1) ["a"]
// comes back as name "a", value ""; only the name can stay absent.
std::optional<Parameter> UnpackParameter(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("a parameter is not an array");
    std::optional<std::string> name, value;
    if (o.via.array.size > 0) name = UnpackText(o.via.array.ptr[0]);
    if (o.via.array.size > 1) value = UnpackText(o.via.array.ptr[1]);
    return Parameter(std::move(name), std::move(value));
}

nlohmann::ordered_json TextJson(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// A missing member and a JSON null both read as absent. Any other kind, such as a number, makes
// get throw.
std::optional<std::string> JsonText(const nlohmann::json& j, const char* member) {
    auto it = j.find(member);
    if (it == j.end() || it->is_null()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

Parameter::Parameter(std::optional<std::string> n, std::optional<std::string> v)
    : name(std::move(n)), value(v ? std::move(*v) : std::string()) {}

// The null test comes first because building a std::string from a null pointer is undefined.
Parameter::Parameter(std::optional<std::string> n, const char* v)
    : name(std::move(n)), value(v ? std::string(v) : std::string()) {}

Parameter::Parameter(std::optional<std::string> n, double v)
    : name(std::move(n)), value(NumberFormat::ShortestRoundTrip(v)) {}

// The list keeps its default, present but empty, so such an event packs its parameters as array(0)
// rather than nil.
EventItem::EventItem(std::optional<std::string> name) : eventName(std::move(name)) {}

EventItem::EventItem(std::optional<std::string> name, std::optional<std::vector<Parameter>> list)
    : eventName(std::move(name)), parameters(std::move(list)) {}

// With a=1, b=2 in the list, adding a=3 leaves b=2, a=3. Two absent names compare equal, so a
// nameless parameter replaces an earlier nameless one. Lists filled by a constructor, Unpack or
// FromJsonLine are not checked for repeats, and only the first match is removed here.
void EventItem::AddParameter(Parameter parameter) {
    if (!parameters) parameters.emplace();
    for (auto it = parameters->begin(); it != parameters->end(); ++it) {
        if (it->name == parameter.name) {
            parameters->erase(it);
            // The erase invalidated the iterator, so the loop must not go on.
            break;
        }
    }
    parameters->push_back(std::move(parameter));
}

// The first match wins. Nothing is also the answer when the parameter exists but its value is
// absent.
std::optional<std::string> EventItem::Get(const std::string& name) const {
    if (!parameters) return std::nullopt;
    for (const Parameter& p : *parameters)
        if (p.name == name) return p.value;
    return std::nullopt;
}

// Each array header must announce exactly the number of items packed after it, or the reader takes
// later items for the wrong thing. An event "go" with n="5" becomes 92 A2 67 6F 91 92 A1 6E A1 35.
void EventItem::Pack(msgpack::packer<msgpack::sbuffer>& packer) const {
    packer.pack_array(2);
    PackText(packer, eventName);
    if (!parameters) {
        // The nil is the second of the two announced items, so returning here leaves the array
        // complete.
        packer.pack_nil();
        return;
    }
    packer.pack_array(static_cast<uint32_t>(parameters->size()));
    for (const Parameter& p : *parameters) {
        packer.pack_array(2);
        PackText(packer, p.name);
        PackText(packer, p.value);
    }
}

// An array with fewer than two items gives an absent parameter list, whereas FromJsonLine gives an
// empty one when the member is missing.
std::optional<EventItem> EventItem::Unpack(const msgpack::object& o) {
    if (o.type == msgpack::type::NIL) return std::nullopt;
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("an event is not an array");
    std::optional<std::string> name;
    std::optional<std::vector<Parameter>> list;
    if (o.via.array.size > 0) name = UnpackText(o.via.array.ptr[0]);
    if (o.via.array.size > 1) {
        const msgpack::object& items = o.via.array.ptr[1];
        if (items.type != msgpack::type::NIL) {
            if (items.type != msgpack::type::ARRAY)
                throw std::runtime_error("an event's parameters are not an array");
            // Makes the list present before reading it, so array(0) comes back as an empty list
            // and not as an absent one.
            list.emplace();
            for (uint32_t i = 0; i < items.via.array.size; ++i) {
                // A nil element has no parameter to stand for; the list keeps the others.
                if (auto p = UnpackParameter(items.via.array.ptr[i])) list->push_back(*p);
            }
        }
    }
    return EventItem(std::move(name), std::move(list));
}

// An empty batch is still a valid body, the single byte 90.
std::string EventItem::EncodeBatch(const std::vector<EventItem>& batch) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(&buffer);
    packer.pack_array(static_cast<uint32_t>(batch.size()));
    for (const EventItem& item : batch) item.Pack(packer);
    return std::string(buffer.data(), buffer.size());
}

std::vector<std::optional<EventItem>> EventItem::DecodeBatch(const std::string& bytes) {
    // The handle owns the memory that the unpacked objects live in, so it is declared outside the
    // try block and must outlive the loop below.
    msgpack::object_handle handle;
    try {
        handle = msgpack::unpack(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("not MessagePack: ") + e.what());
    }
    const msgpack::object& o = handle.get();
    if (o.type != msgpack::type::ARRAY) throw std::runtime_error("a batch is not an array");
    std::vector<std::optional<EventItem>> out;
    // A nil event keeps its place as an empty entry, so positions match the batch. One malformed
    // event throws and gives up the whole batch.
    for (uint32_t i = 0; i < o.via.array.size; ++i) out.push_back(Unpack(o.via.array.ptr[i]));
    return out;
}

// The ordered JSON type keeps eventName ahead of parameters. Line breaks inside a text are escaped
// by dump, so an event stays on one line, which EventJournal::Append relies on when it ends each
// record with a newline.
std::string EventItem::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["eventName"] = TextJson(eventName);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (parameters) {
        for (const Parameter& p : *parameters) {
            nlohmann::ordered_json item;
            item["name"] = TextJson(p.name);
            item["value"] = TextJson(p.value);
            list.push_back(std::move(item));
        }
        j["parameters"] = std::move(list);
    } else {
        j["parameters"] = nullptr;
    }
    // Text that is not UTF-8 must not stop an event from being kept.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Unlike Unpack, a null inside the parameter array is an error here and is not skipped.
std::optional<EventItem> EventItem::FromJsonLine(const std::string& line) {
    nlohmann::json j = nlohmann::json::parse(line);
    if (j.is_null()) return std::nullopt;
    if (!j.is_object()) throw std::runtime_error("an event line is not a JSON object");
    EventItem item;
    item.eventName = JsonText(j, "eventName");
    auto it = j.find("parameters");
    if (it != j.end()) {
        if (it->is_null()) {
            item.parameters.reset();
        } else {
            if (!it->is_array()) throw std::runtime_error("parameters is not an array");
            for (const auto& p : *it) {
                if (!p.is_object()) throw std::runtime_error("a parameter is not an object");
                // The fields are set directly because the constructors would turn a null value
                // into "", and the event would no longer equal the one written.
                Parameter read;
                read.name = JsonText(p, "name");
                read.value = JsonText(p, "value");
                item.parameters->push_back(std::move(read));
            }
        }
    }
    return item;
}
