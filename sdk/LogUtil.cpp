// Scrubbing and writing the SDK's log lines.
#include "sdk/LogUtil.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "sdk/RequestInfo.h"
#include "sdk/TovraBehaviour.h"

namespace {

std::mutex& SecretsMutex() {
    static std::mutex m;
    return m;
}
// Built on first use, so it is ready even for calls made during static initialization. Callers
// hold SecretsMutex while they use the list.
std::vector<std::string>& Secrets() {
    static std::vector<std::string> list;
    return list;
}

// Matches any part of the name without regard to case: "accessToken" counts, and so does "monkey",
// because it contains "key".
bool NamesSecret(const std::string& name) {
    std::string lower(name.size(), '\0');
    std::transform(name.begin(), name.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"token", "key", "secret", "password", "authorization"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

void Redact(nlohmann::json& j) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A plain value under such a name is replaced whatever its type, so a number or null
            // also becomes the text "***".
            if (NamesSecret(it.key()) && !it.value().is_object() && !it.value().is_array())
                it.value() = "***";
            else
                Redact(it.value());
        }
    } else if (j.is_array()) {
        for (auto& item : j) Redact(item);
    }
}

}  // namespace

// Works on its own copy of the line. The lock is released on return, before the callers below
// write to the log.
std::string LogUtil::Scrub(std::string line) {
    std::lock_guard lock(SecretsMutex());
    for (const std::string& secret : Secrets()) {
        size_t at = 0;
        while ((at = line.find(secret, at)) != std::string::npos) {
            line.replace(at, secret.size(), "***");
            // Steps over the mask just written, so the search goes on in the text after it.
            at += 3;
        }
    }
    return line;
}

// Texts under four characters are ignored: they would mask ordinary words, and an empty one would
// match everywhere and keep Scrub looping forever. With "abcd" and "abcdef" both listed, trying
// the longer first turns "abcdef" into "***" and not "***ef".
void LogUtil::AddSecret(const std::string& secret) {
    if (secret.size() < 4) return;
    std::lock_guard lock(SecretsMutex());
    auto& list = Secrets();
    if (std::find(list.begin(), list.end(), secret) != list.end()) return;
    list.push_back(secret);
    // Longer secrets first, so one that contains another is hidden whole.
    std::sort(list.begin(), list.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void LogUtil::RemoveSecret(const std::string& secret) {
    std::lock_guard lock(SecretsMutex());
    auto& list = Secrets();
    list.erase(std::remove(list.begin(), list.end(), secret), list.end());
}

void LogUtil::ClearSecrets() {
    std::lock_guard lock(SecretsMutex());
    Secrets().clear();
}

void LogUtil::Log(const std::string& message) {
    ::Log::Info("{}", Scrub(message));
}
void LogUtil::LogError(const std::string& message) {
    ::Log::Error("{}", Scrub(message));
}
void LogUtil::LogWarning(const std::string& message) {
    ::Log::Warning("{}", Scrub(message));
}
void LogUtil::LogException(const std::exception& exception) {
    ::Log::Error("{}", Scrub(exception.what()));
}

// Masks by member name first, then by known secret, which also catches secrets under harmless
// names. Text that is not JSON gets only the second step. The body is written anew from the parsed
// form, so spacing and member order can differ from what was sent.
std::string LogUtil::RedactJsonBody(const std::string& body) {
    if (body.empty()) return body;
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return Scrub(body);
    Redact(parsed);
    return Scrub(parsed.dump());
}

void LogUtil::LogRequestInfo(const TovraBehaviour* instance, const RequestInfo& requestInfo,
                             long responseCode) {
    // Checked first, so the body is not parsed and redacted when logging is off.
    if (!instance || !instance->AllowLogRuntime()) return;
    // The byte count is that of the raw body, not of the redacted text shown. The URL is masked
    // only by the Scrub inside Log.
    Log(requestInfo.GetApiUrl() + ": " + std::to_string(responseCode) + " send " +
        std::to_string(requestInfo.bodyRaw.size()) + " bytes \n" +
        RedactJsonBody(requestInfo.GetDataString()));
}
