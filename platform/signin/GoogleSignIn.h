// Google sign-in on this platform: the account picker stands in for Google's own screen and
// the services' identity desk for Google's token service.
#pragma once

#include <optional>
#include <string>

#include "platform/cloud/CloudTask.h"

struct GoogleSignInConfiguration {
    std::string WebClientId;
    bool RequestEmail = false;
    bool RequestIdToken = false;
};

struct GoogleSignInUser {
    std::string Email;
    // A secret; never logged.
    std::string IdToken;
};

class GoogleSignIn {
public:
    static GoogleSignIn& DefaultInstance();
    // Set before SignIn; kept until changed.
    static void SetConfiguration(GoogleSignInConfiguration configuration);
    static const std::optional<GoogleSignInConfiguration>& Configuration();

    // Cancelled when the player backs out; faulted without a configuration asking for an ID
    // token, or when the desk refuses.
    CloudTask<GoogleSignInUser> SignIn();
    void SignOut();
    bool IsSignedIn() const { return signedIn_; }

private:
    bool signedIn_ = false;
};
