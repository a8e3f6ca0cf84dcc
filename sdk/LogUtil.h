// The SDK's one way into the engine's log. Every line is scrubbed of the secrets the SDK holds
// (the bearer token above all), whatever the caller put into it.
#pragma once

#include <exception>
#include <string>

class RequestInfo;
class TovraBehaviour;

class LogUtil {
public:
    static void Log(const std::string& message);
    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogException(const std::exception& exception);
    // Only when the instance's runtime logging is on: "{address}: {status} send {n} bytes \n{body}"
    // with the JSON body's secret members redacted (MessagePack bodies are never shown).
    static void LogRequestInfo(const TovraBehaviour* instance, const RequestInfo& requestInfo,
                               long responseCode);

    // A text that must never reach the log: every occurrence is replaced by "***". Texts
    // shorter than 4 characters are ignored (they would blank out ordinary words).
    static void AddSecret(const std::string& secret);
    static void RemoveSecret(const std::string& secret);
    static void ClearSecrets();
    // The line as it will be written.
    static std::string Scrub(std::string line);
    // A JSON text with the values of members whose name speaks of a secret (token, key,
    // secret, password, authorization) replaced by "***"; a text that is not JSON is kept
    // except for the registered secrets.
    static std::string RedactJsonBody(const std::string& body);
};
