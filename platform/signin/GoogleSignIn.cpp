/*
 * Turns the account picker's answer into a sign-in task. The configuration lives in a
 * function-local static shared by the static setter and SignIn, so it has to be set before SignIn
 * is called. SignIn hands out a task at once, and the picker's continuation completes it later.
 */
#include "platform/signin/GoogleSignIn.h"

#include <memory>

#include "platform/signin/AccountChooser.h"

namespace {
std::optional<GoogleSignInConfiguration>& TheConfiguration() {
    static std::optional<GoogleSignInConfiguration> configuration;
    return configuration;
}
}  // namespace

GoogleSignIn& GoogleSignIn::DefaultInstance() {
    static GoogleSignIn instance;
    return instance;
}

void GoogleSignIn::SetConfiguration(GoogleSignInConfiguration configuration) {
    TheConfiguration() = std::move(configuration);
}

const std::optional<GoogleSignInConfiguration>& GoogleSignIn::Configuration() {
    return TheConfiguration();
}

CloudTask<GoogleSignInUser> GoogleSignIn::SignIn() {
    CloudTask<GoogleSignInUser> result;
    // Checked before the picker opens, so an unusable configuration faults the task without asking
    // the player.
    if (!TheConfiguration() || !TheConfiguration()->RequestIdToken ||
        TheConfiguration()->WebClientId.empty()) {
        result.SetError({0, "Google sign-in needs a web client id and an ID token request"});
        return result;
    }
    AccountChooser::Choose("google", "")
        .WhenDone([this, result](const CloudTask<ProviderToken>& chosen) mutable {
            if (chosen.IsCanceled()) {
                result.SetCanceled();
            } else if (chosen.IsFaulted()) {
                result.SetError(chosen.InnerErrors().front());
            } else {
                // Set before SetResult, so a continuation started by it already sees IsSignedIn as
                // true.
                signedIn_ = true;
                result.SetResult({chosen.Result().identity, chosen.Result().token});
            }
        });
    return result;
}

void GoogleSignIn::SignOut() {
    signedIn_ = false;
}
