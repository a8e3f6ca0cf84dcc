// Start-up hooks of the SDK.
#include "sdk/TovraInitialization.h"

#include "engine/core/GameObject.h"
#include "sdk/DomainHelper.h"
#include "sdk/LogUtil.h"
#include "sdk/TovraCore.h"

namespace {
// Must run before any request is built from these addresses. SetDomain comes last so that it works
// on the new values; Production holds until the configuration reply names an environment.
void ApplyAddresses(const TovraServiceAddresses& a) {
    DomainHelper::_domainSSO = a.sso;
    DomainHelper::_domainTovraProd = a.tovraProd;
    DomainHelper::_domainTovraDev = a.tovraDev;
    DomainHelper::_domainGame = a.game;
    DomainHelper::_domainAds = a.ads;
    DomainHelper::_domainAnalytic = a.tovraAnalytic;
    DomainHelper::_domainSessionTime = a.tovraSessionTime;
    DomainHelper::domainTovraConfig = a.tovraConfig;
    DomainHelper::SetDomain(Environment::Production);
}
}  // namespace

const std::optional<TovraSettings>& TovraInitialization::GetTovraSettings() {
    // A separate flag is needed because an absent asset is also a result: it is remembered as an
    // empty optional and not looked for again.
    if (!_loaded) {
        _tovraSettings = TovraSettings::LoadSettings();
        _loaded = true;
    }
    return _tovraSettings;
}

void TovraInitialization::SetSettings(std::optional<TovraSettings> settings) {
    _tovraSettings = std::move(settings);
    // Settings handed in this way skip LoadSettings of the asset, so their dictionary is prepared
    // here. An empty optional still counts as loaded and acts like a missing asset.
    if (_tovraSettings) _tovraSettings->LoadDict();
    _loaded = true;
}

// Clears only this class's own statics; the SDK object and the addresses in DomainHelper stay as
// they are.
void TovraInitialization::ResetForTests() {
    _initialized = false;
    autoInit = false;
    _loaded = false;
    _tovraSettings.reset();
}

void TovraInitialization::LoadSettings() {
    const auto& settings = GetTovraSettings();
    if (!settings) {
        LogUtil::LogError("Tovra Setting is not created");
        return;
    }
    if (settings->appId.empty()) {
        LogUtil::LogError("Tovra AppId is null or empty");
        return;
    }
    autoInit = settings->autoInit;
    ApplyAddresses(settings->addresses);
    GameObject* object = GameObject::Create("TovraObject");
    TovraCore* core = object->AddComponent<TovraCore>();
    core->SetAppId(settings->appId);
    core->SetLogRuntime(settings->logRuntime);
    core->SetRequestTimeOut(settings->requestTimeOut);
    core->SetBackgroundInterval(settings->backgroundInterval);
    core->SetBackgroundIntervalMax(settings->backgroundIntervalMax);
    core->SetFirebaseInfo(settings->firebaseSDKVersion);
    core->SetGeoLocationBase(settings->addresses.geoLocation);
    EventUploadSettings::Current() = settings->eventUpload;
    // Published after the setters, so code that finds the instance sees a configured core.
    // _initialized follows last and opens the way for GetTovraConfig.
    TovraBehaviour::SetInstance(core);
    _initialized = true;
}

void TovraInitialization::OnRuntimeInitialized() {
    GetTovraConfig();
}

void TovraInitialization::GetTovraConfig() {
    if (!_initialized || !autoInit) return;
    TovraCore* core = TovraCore::Instance();
    // The reply may come after the object is gone, so the callback holds a Ref and asks it again
    // instead of keeping the raw pointer.
    Ref<TovraCore> self(core);
    core->GetConfig([self](const ConfigResponse& config) {
        TovraCore* live = self.Get();
        if (!live) return;
        // The environment is set before Init so that Init already works under the one the reply
        // named.
        live->SetEnvironment(config.environment);
        live->Init();
    });
}
