#include "platform/signin/AppleSignInManager.h"

#include <memory>

#include "platform/signin/AccountChooser.h"
#include "platform/signin/SignInSettings.h"

bool AppleSignInManager::IsSupported() {
    return SignInSettings::Load().appleSignInSupported;
}

void AppleSignInManager::LoginWithAppleId(const AppleAuthLoginArgs& args,
                                          std::function<void(const AppleIdCredential&)> onSuccess,
                                          std::function<void(const std::string&)> onError) {
    if (!IsSupported()) {
        if (onError) ready_->push_back([onError] { onError("not supported"); });
        return;
    }
    AccountChooser::Choose("apple", args.nonce)
        .WhenDone([ready = std::weak_ptr(ready_), onSuccess,
                   onError](const CloudTask<ProviderToken>& chosen) {
            auto queue = ready.lock();
            if (!queue) return;
            if (chosen.IsCompletedSuccessfully()) {
                AppleIdCredential credential;
                const std::string& token = chosen.Result().token;
                credential.IdentityToken.assign(token.begin(), token.end());
                // The backend's stand-in needs no code of its own beside the token.
                credential.User = chosen.Result().identity;
                queue->push_back([onSuccess, credential] {
                    if (onSuccess) onSuccess(credential);
                });
            } else {
                std::string reason = chosen.IsCanceled() ? "cancelled" : chosen.ExceptionText();
                queue->push_back([onError, reason] {
                    if (onError) onError(reason);
                });
            }
        });
}

void AppleSignInManager::Update() {
    auto ready = std::move(*ready_);
    ready_->clear();
    for (auto& deliver : ready) deliver();
}
