/*
 * Keeps one login state for the process: a token filled from the account picker's answer and
 * emptied by logout. Initialisation and login both report through callbacks, which may be empty.
 * State changes come before the callback that announces them.
 */
#include "platform/signin/FacebookSdk.h"

#include "engine/core/MainThreadQueue.h"
#include "platform/signin/AccountChooser.h"

FacebookSdk& FacebookSdk::DefaultInstance() {
    static FacebookSdk instance;
    return instance;
}

void FacebookSdk::Init(std::function<void()> onInitComplete) {
    // Posting leaves IsInitialized false until the queue runs this work.
    MainThreadQueue::Post([this, onInitComplete = std::move(onInitComplete)] {
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    });
}

void FacebookSdk::LogInWithReadPermissions(
    const std::vector<std::string>&, std::function<void(const FacebookLoginResult&)> callback) {
    AccountChooser::Choose("facebook", "")
        .ContinueWithOnMainThread([this, callback = std::move(callback)](const auto& chosen) {
            FacebookLoginResult result;
            if (chosen.IsCompletedSuccessfully()) {
                // Stored before the callback runs, so the callback can already read
                // CurrentAccessToken.
                token_ = FacebookAccessToken{chosen.Result().token, chosen.Result().identity};
            } else {
                result.cancelled = chosen.IsCanceled();
                result.error = chosen.ExceptionText();
            }
            if (callback) callback(result);
        });
}

void FacebookSdk::LogOut() {
    token_.reset();
}
