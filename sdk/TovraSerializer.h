// Decoding a reply's bytes into the type a caller asked for: raw text, the MessagePack login
// answer, or a JSON record. A reply that does not decode is an error the caller hears of, never
// an empty value handed to its success callback.
#pragma once

#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/TypeName.h"
#include "sdk/LogUtil.h"
#include "sdk/LoginResponse.h"

template <class T>
struct ResponseFormatter;

// Text: the bytes as they came (an empty body is empty text).
template <>
struct ResponseFormatter<std::string> {
    static bool Deserialize(const std::string& bytes, std::string& out, std::string&) {
        out = bytes;
        return true;
    }
};

template <>
struct ResponseFormatter<LoginResponse> {
    static bool Deserialize(const std::string& bytes, LoginResponse& out, std::string& error) {
        auto read = LoginResponse::FromMessagePack(bytes, &error);
        if (!read) return false;
        out = std::move(*read);
        return true;
    }
};

// JSON records (anything with FromJson): the body must be a JSON object.
template <class T>
struct ResponseFormatter {
    static bool Deserialize(const std::string& bytes, T& out, std::string& error) {
        if (bytes.empty()) {
            error = "the reply is empty";
            return false;
        }
        nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
        if (j.is_discarded()) {
            error = "the reply is not JSON";
            return false;
        }
        if (!j.is_object()) {
            error = "the reply is not a JSON object";
            return false;
        }
        try {
            ContentSource source(TypeNameOf<T>());
            T value{};
            value.FromJson(j);
            out = std::move(value);
            return true;
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
};

class TovraSerializer {
public:
    // True with `out` filled; false with `message` set (and logged) when the bytes do not
    // decode as T.
    template <class T>
    static bool Deserialize(const std::string& bytes, T& out, std::string& message) {
        std::string error;
        if (ResponseFormatter<T>::Deserialize(bytes, out, error)) return true;
        message = "Failed to TovraSerializer Deserialize " + TypeNameOf<T>() + " error: $" + error;
        LogUtil::LogError(message);
        return false;
    }
};
