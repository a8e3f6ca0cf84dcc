// The login answer's MessagePack form.
#include "sdk/LoginResponse.h"

#include "sdk/MessagePackFields.h"

std::string LoginResponse::ToMessagePack() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(10);
    pk.pack(accessToken);
    pk.pack(utcTime);
    pk.pack(userId);
    pk.pack(logBatchSize);
    pk.pack(delayTimeSendScore);
    pk.pack(delaySendTimePlay);
    pk.pack(isTest);
    pk.pack(isNew);
    pk.pack(allowTracking);
    pk.pack(createdAt);
    return std::string(buffer.data(), buffer.size());
}

std::optional<LoginResponse> LoginResponse::FromMessagePack(const std::string& bytes,
                                                            std::string* error) {
    try {
        msgpack::object_handle handle = msgpack_fields::Unpack(bytes);
        const msgpack::object& o = handle.get();
        if (o.type == msgpack::type::NIL) throw std::runtime_error("the record is nil");
        if (o.type != msgpack::type::ARRAY) throw std::runtime_error("expected an array");
        LoginResponse r;
        const auto& a = o.via.array;
        auto item = [&](uint32_t i, auto& field) {
            if (i < a.size) msgpack_fields::Read(a.ptr[i], field);
        };
        item(0, r.accessToken);
        item(1, r.utcTime);
        item(2, r.userId);
        item(3, r.logBatchSize);
        item(4, r.delayTimeSendScore);
        item(5, r.delaySendTimePlay);
        item(6, r.isTest);
        item(7, r.isNew);
        item(8, r.allowTracking);
        item(9, r.createdAt);
        return r;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}
