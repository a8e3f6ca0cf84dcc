#include "platform/cloud/CloudAuth.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "platform/cloud/CloudHttp.h"

namespace {
std::unique_ptr<CloudAuth>& Instance() {
    static std::unique_ptr<CloudAuth> instance;
    return instance;
}
// A token is renewed a minute before the backend would refuse it.
constexpr auto kRenewMargin = std::chrono::seconds(60);
}  // namespace

CloudCredential GoogleAuthProvider::GetCredential(std::string idToken, std::string) {
    return {"google", std::move(idToken), "", ""};
}
CloudCredential FacebookAuthProvider::GetCredential(std::string accessToken) {
    return {"facebook", std::move(accessToken), "", ""};
}
CloudCredential OAuthProvider::GetCredential(const std::string& providerId, std::string idToken,
                                             std::string rawNonce, std::string authorizationCode) {
    std::string provider = providerId == "apple.com" ? "apple" : providerId;
    return {provider, std::move(idToken), std::move(rawNonce), std::move(authorizationCode)};
}

CloudAuth& CloudAuth::DefaultInstance() {
    if (!Instance()) Instance().reset(new CloudAuth());
    return *Instance();
}

void CloudAuth::ResetDefaultInstance() {
    Instance().reset();
}

CloudAuth::CloudAuth() {
    LoadSession();
}

CloudAuth::~CloudAuth() {
    *alive_ = false;
}

std::string CloudAuth::SessionPath() {
    auto folder = DataFolder::Current();
    if (folder.empty()) return "";
    return (folder / "cloud" / "session.json").string();
}

void CloudAuth::LoadSession() {
    std::string path = SessionPath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream file(path);
    auto json = nlohmann::json::parse(file, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string()) {
        Log::Warning("cloud auth: the stored session does not read; signed out");
        return;
    }
    uid_ = json.value("uid", "");
    refreshToken_ = json.value("refreshToken", "");
    if (uid_.empty() || refreshToken_.empty()) uid_.clear(), refreshToken_.clear();
}

bool CloudAuth::SaveSession() const {
    std::string path = SessionPath();
    if (path.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string text = nlohmann::json{{"uid", uid_}, {"refreshToken", refreshToken_}}.dump();
    std::string temp = path + ".tmp";
    // Made 0600 from the start: the refresh token is a secret of this user alone.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning("cloud auth: cannot write the session file");
        return false;
    }
    ::fchmod(fd, 0600);
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Log::Warning("cloud auth: cannot write the session file");
        return false;
    }
    return true;
}

bool CloudAuth::TakeSession(const HttpResponse& response) {
    auto json = CloudHttp::JsonOf(response);
    if (response.status != 200 || !json || !json->is_object()) return false;
    std::string uid = json->value("uid", ""), id = json->value("idToken", "");
    std::string refresh = json->value("refreshToken", "");
    int expiresIn = json->value("expiresIn", 3600);
    if (uid.empty() || id.empty() || refresh.empty()) return false;
    uid_ = uid;
    idToken_ = id;
    refreshToken_ = refresh;
    idTokenExpires_ = std::chrono::steady_clock::now() + std::chrono::seconds(expiresIn);
    SaveSession();
    return true;
}

CloudTask<CloudUser> CloudAuth::SignInWithCredentialAsync(const CloudCredential& credential) {
    CloudTask<CloudUser> task;
    nlohmann::json body = {{"provider", credential.provider}, {"token", credential.token}};
    if (!credential.rawNonce.empty()) body["rawNonce"] = credential.rawNonce;
    if (!credential.authorizationCode.empty())
        body["authorizationCode"] = credential.authorizationCode;
    std::weak_ptr<bool> alive = alive_;
    CloudHttp::Send("POST", "/cloud/v1/auth/idp", body.dump(), {}, CloudHttp::kTimeoutSeconds,
                    [this, alive, task](const HttpResponse& response) mutable {
                        if (alive.expired()) return task.SetCanceled();
                        if (!TakeSession(response))
                            return task.SetError(CloudHttp::ErrorOf(response, "sign-in"));
                        task.SetResult(CloudUser{uid_});
                    });
    return task;
}

std::optional<CloudUser> CloudAuth::CurrentUser() const {
    if (uid_.empty()) return std::nullopt;
    return CloudUser{uid_};
}

void CloudAuth::SignOut() {
    uid_.clear();
    refreshToken_.clear();
    idToken_.clear();
    std::string path = SessionPath();
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
}

CloudTask<std::string> CloudAuth::GetIdTokenAsync() {
    if (!idToken_.empty() && std::chrono::steady_clock::now() + kRenewMargin < idTokenExpires_)
        return CloudTask<std::string>::FromResult(idToken_);
    if (refreshToken_.empty())
        return CloudTask<std::string>::FromError({401, "cloud auth: no user is signed in"});
    // One renewal at a time; every caller waits for the same one.
    if (refreshing_ && !refreshing_->IsCompleted()) return *refreshing_;
    CloudTask<std::string> task;
    refreshing_ = task;
    std::weak_ptr<bool> alive = alive_;
    CloudHttp::Send(
        "POST", "/cloud/v1/auth/refresh", nlohmann::json{{"refreshToken", refreshToken_}}.dump(),
        {}, CloudHttp::kTimeoutSeconds, [this, alive, task](const HttpResponse& response) mutable {
            if (alive.expired()) return task.SetCanceled();
            if (!TakeSession(response))
                return task.SetError(CloudHttp::ErrorOf(response, "token renewal"));
            task.SetResult(idToken_);
        });
    return task;
}

CloudTask<std::string> CloudAuth::UpdateDisplayNameAsync(const std::string& displayName) {
    CloudTask<std::string> task;
    std::string body = nlohmann::json{{"displayName", displayName}}.dump();
    GetIdTokenAsync().WhenDone([task, body](const CloudTask<std::string>& token) mutable {
        if (!token.IsCompletedSuccessfully()) return task.SetError({401, token.ExceptionText()});
        CloudHttp::Send(
            "PUT", "/cloud/v1/auth/profile", body,
            {{"Authorization", "Bearer " + token.Result()}, {"Content-Type", "application/json"}},
            CloudHttp::kTimeoutSeconds, [task](const HttpResponse& r) mutable {
                auto json = CloudHttp::JsonOf(r);
                if (r.status != 200 || !json || !(*json)["displayName"].is_string())
                    return task.SetError(CloudHttp::ErrorOf(r, "profile"));
                task.SetResult((*json)["displayName"].get<std::string>());
            });
    });
    return task;
}
