// The update question and the SDK-version report.
#include "sdk/TovraApp.h"

#include "sdk/DomainHelper.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"

std::string TovraApp::GetUpdateUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/app/getUpdate");
}

std::string TovraApp::SetSDKVersionUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/app/setSDKVersion");
}

// Asks whether a newer version exists for the logged-in app, system and version. Without an SDK
// instance it returns at once and none of the callbacks runs.
void TovraApp::GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess,
                         std::function<void()> nothingUpdateCallBack,
                         TovraErrorCallback errorCallback) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    const LoginInfo& login = sdk->GetLoginInfo();
    GetUpdateAppRequest body;
    body.appId = login.appId;
    body.os = login.os;
    body.version = login.version;
    body.lang = lang;
    body.sdkVersion = TovraBehaviour::GetTovraSDKVersion();
    RequestInfo request(GetUpdateUrl(), "POST");
    // Has to come before StartRequest, because the request is moved away there.
    sdk->GetRequestResolver().Resolve(request, body.ToJson());
    Ref<TovraBehaviour> self(sdk);
    sdk->StartRequest<std::string>(
        std::move(request),
        [self, onSuccess, nothingUpdateCallBack, errorCallback](const std::string& text) {
            // An empty successful reply means there is no update; anything else must parse as an
            // UpdateInfo.
            if (text.empty()) {
                if (nothingUpdateCallBack) nothingUpdateCallBack();
                return;
            }
            try {
                UpdateInfo info;
                std::string message;
                // A parse failure is thrown so that it shares the handler below with exceptions
                // from onSuccess. errorCallback can therefore also run after onSuccess has begun.
                if (!TovraSerializer::Deserialize<UpdateInfo>(text, info, message))
                    throw std::runtime_error(message);
                if (onSuccess) onSuccess(info);
            } catch (const std::exception& e) {
                if (self && self->AllowLogRuntime()) self->LogException(e);
                // The code is 200 because the HTTP exchange itself succeeded; the message tells
                // what went wrong afterwards.
                if (errorCallback) errorCallback(200, e.what());
            }
        },
        errorCallback, false);
}

void TovraApp::SetSDKVersion(const SDKVersion& sdkVersion, std::function<void()> onSuccess,
                             TovraErrorCallback errorCallback) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    RequestInfo request(SetSDKVersionUrl(), "POST");
    sdk->GetRequestResolver().Resolve(request, sdkVersion.ToJson());
    Ref<TovraBehaviour> self(sdk);
    sdk->StartRequest<std::string>(
        std::move(request),
        [self, onSuccess, errorCallback](const std::string& text) {
            // Just the exact text "1" counts as accepted. Any other body, even "1" followed by a
            // line break, is reported as code 200 with an empty message.
            if (text != "1") {
                if (errorCallback) errorCallback(200, "");
                return;
            }
            try {
                if (onSuccess) onSuccess();
            } catch (const std::exception& e) {
                // The reply can arrive after the SDK object is gone, so the reference is tested
                // before logging; errorCallback runs either way.
                if (self && self->AllowLogRuntime()) self->LogException(e);
                if (errorCallback) errorCallback(200, e.what());
            }
        },
        errorCallback, false);
}
