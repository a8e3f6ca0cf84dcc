// Sign in with Apple on this platform. Most platforms have none (`IsSupported` is a setting,
// off by default); where it is on, the account picker stands in for Apple's sheet. Answers
// are held until the owner's per-frame `Update`, as Apple's manager delivers them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct AppleIdCredential {
    // UTF-8 bytes, as Apple hands them over; secrets, never logged.
    std::vector<unsigned char> IdentityToken;
    std::vector<unsigned char> AuthorizationCode;
    std::string User;
};

struct AppleAuthLoginArgs {
    bool requestFullName = false;
    bool requestEmail = false;
    // The SHA-256 of the raw nonce, lower-case hexadecimal.
    std::string nonce;
};

class AppleSignInManager {
public:
    static bool IsSupported();
    // `onError` gets a reason; a cancelled sheet is an error too ("cancelled").
    void LoginWithAppleId(const AppleAuthLoginArgs& args,
                          std::function<void(const AppleIdCredential&)> onSuccess,
                          std::function<void(const std::string&)> onError);
    // Delivers the answers that have arrived.
    void Update();

private:
    // Shared with the answers in flight, which may end after this manager is gone.
    std::shared_ptr<std::vector<std::function<void()>>> ready_ =
        std::make_shared<std::vector<std::function<void()>>>();
};
