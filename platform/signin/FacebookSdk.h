// Facebook login on this platform: initialisation, a login with read permissions through the
// account picker, the current access token, and logout.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct FacebookAccessToken {
    // A secret; never logged.
    std::string TokenString;
    std::string UserId;
};

struct FacebookLoginResult {
    bool cancelled = false;
    std::string error;
};

class FacebookSdk {
public:
    static FacebookSdk& DefaultInstance();

    bool IsInitialized() const { return initialized_; }
    // Initialises once; `onInitComplete` runs on the main thread in a later frame.
    void Init(std::function<void()> onInitComplete);
    bool IsLoggedIn() const { return token_.has_value(); }
    const std::optional<FacebookAccessToken>& CurrentAccessToken() const { return token_; }
    // The answer runs on the main thread; afterwards IsLoggedIn tells whether it worked.
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const FacebookLoginResult&)> callback);
    void LogOut();

private:
    bool initialized_ = false;
    std::optional<FacebookAccessToken> token_;
};
