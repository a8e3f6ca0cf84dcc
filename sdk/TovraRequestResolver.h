// Puts a request's input into its body: the login record as MessagePack, JSON records as UTF-8
// JSON text with the default content type.
#pragma once

#include <nlohmann/json.hpp>

#include "sdk/LoginInfo.h"
#include "sdk/RequestInfo.h"

class TovraRequestResolver {
public:
    virtual ~TovraRequestResolver() = default;
    virtual void Resolve(RequestInfo& requestInfo, const LoginInfo& input) {
        requestInfo.SetBodyRaw(input.ToMessagePack());
        requestInfo.SetMessagePackContentType();
    }
    // The content type is left as it is ("application/json" unless the caller changed it). A
    // text that is not UTF-8 (a device name, say) is sent with the replacement character rather
    // than throwing out of an SDK call.
    virtual void Resolve(RequestInfo& requestInfo, const nlohmann::ordered_json& input) {
        requestInfo.SetBodyRaw(
            input.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }
    virtual void Resolve(RequestInfo& requestInfo, const nlohmann::json& input) {
        requestInfo.SetBodyRaw(
            input.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
};
