// Reading records written as MessagePack arrays of fixed order: items by position, with a
// clear error for an item of the wrong kind.
#pragma once

#include <msgpack.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace msgpack_fields {

// Unpacks one value; throws std::runtime_error for bytes that are not MessagePack.
msgpack::object_handle Unpack(const std::string& bytes);

inline void Read(const msgpack::object& o, std::string& out) {
    if (o.type == msgpack::type::NIL) {
        out.clear();
        return;
    }
    if (o.type != msgpack::type::STR) throw std::runtime_error("expected a text item");
    out.assign(o.via.str.ptr, o.via.str.size);
}

template <class Int>
void ReadInt(const msgpack::object& o, Int& out) {
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<Int>::max()))
            throw std::runtime_error("integer item out of range");
        out = static_cast<Int>(o.via.u64);
    } else if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < static_cast<int64_t>(std::numeric_limits<Int>::min()))
            throw std::runtime_error("integer item out of range");
        out = static_cast<Int>(o.via.i64);
    } else {
        throw std::runtime_error("expected an integer item");
    }
}

inline void Read(const msgpack::object& o, int32_t& out) {
    ReadInt(o, out);
}
inline void Read(const msgpack::object& o, int64_t& out) {
    ReadInt(o, out);
}
inline void Read(const msgpack::object& o, bool& out) {
    if (o.type != msgpack::type::BOOLEAN) throw std::runtime_error("expected a true/false item");
    out = o.via.boolean;
}

}  // namespace msgpack_fields
