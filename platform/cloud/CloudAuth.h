// Sign-in with a provider's credential, the signed-in user, and the ID token the storage and
// database calls carry. The ID token lives in memory only and is renewed with the refresh
// token; the refresh token and the uid are kept in "<data folder>/cloud/session.json" (mode
// 0600), so a sign-in carries over to the next run. No token is ever logged.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/cloud/CloudTask.h"

struct HttpResponse;

// What a provider's sign-in gave the app.
struct CloudCredential {
    std::string provider;           // "google", "facebook" or "apple"
    std::string token;              // the provider's ID token, access token or identity token
    std::string rawNonce;           // Apple only
    std::string authorizationCode;  // Apple only
};

struct GoogleAuthProvider {
    static CloudCredential GetCredential(std::string idToken, std::string accessToken = "");
};
struct FacebookAuthProvider {
    static CloudCredential GetCredential(std::string accessToken);
};
struct OAuthProvider {
    // providerId "apple.com".
    static CloudCredential GetCredential(const std::string& providerId, std::string idToken,
                                         std::string rawNonce, std::string authorizationCode);
};

struct CloudUser {
    std::string UserId;
};

class CloudAuth {
public:
    static CloudAuth& DefaultInstance();
    static void ResetDefaultInstance();
    ~CloudAuth();

    CloudTask<CloudUser> SignInWithCredentialAsync(const CloudCredential& credential);
    // The signed-in user, from this run or an earlier one; nothing when signed out.
    std::optional<CloudUser> CurrentUser() const;
    // Forgets the user and both tokens, here and in the data folder.
    void SignOut();
    // A valid ID token: the one in memory, else a new one for the refresh token. Faults with
    // code 401 when signed out or when the backend no longer knows the refresh token.
    CloudTask<std::string> GetIdTokenAsync();
    // Sets the signed-in user's public name (the backend trims, checks and masks it);
    // completes with the name as stored.
    CloudTask<std::string> UpdateDisplayNameAsync(const std::string& displayName);

    static std::string SessionPath();

private:
    CloudAuth();
    void LoadSession();
    bool SaveSession() const;
    // Takes a sign-in or refresh answer; false when it does not read.
    bool TakeSession(const HttpResponse& response);

    std::string uid_;
    std::string refreshToken_;
    std::string idToken_;
    std::chrono::steady_clock::time_point idTokenExpires_{};
    std::optional<CloudTask<std::string>> refreshing_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
