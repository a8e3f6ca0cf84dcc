// The identity providers' stand-in on this platform: an account picker shared by the Google,
// Facebook and Apple sign-ins, and the provider token the services' identity desk issues for
// the account picked. No token is logged.
#pragma once

#include <string>

#include "platform/cloud/CloudTask.h"

struct ProviderToken {
    // The account picked ("player1@player.test").
    std::string identity;
    // Single use, for the cloud backend's sign-in; a secret.
    std::string token;
};

class AccountChooser {
public:
    // Shows one button per account ("SignInAccount_<i>") and "SignInCancelButton" above every
    // popup; with the test-account setting naming an account, takes it without asking. Then
    // asks the desk of `provider` for a token bound to the web client id and `nonce` (Apple's
    // hashed nonce, "" for the others). Cancelled when the player cancels or the picker is
    // destroyed; faulted with the desk's status when it refuses or cannot be reached.
    static CloudTask<ProviderToken> Choose(const std::string& provider, const std::string& nonce);
    // A picker is on screen.
    static bool IsOpen();
};
