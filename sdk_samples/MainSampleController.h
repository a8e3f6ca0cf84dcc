// The hub of the SDK samples: it resets the play and session trackers, starts the SDK by hand
// (configuration, update check, login) and shows the session's facts; its buttons open the
// other sample scenes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/ConfigResponse.h"

class MainGameUI;

class MainSampleController : public Behaviour {
public:
    Ref<MainGameUI> gameUI;

    void BtnAdsInhouseClick();
    void BtnLeaderboardClick();
    void BtnTestNotificationClick();
    void TovraCore_OnGetConfig(const ConfigResponse& config);

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnConfig(const ConfigResponse& config);
    void CheckUpdate();
    void StartSdk();
    void OnLogin();
    uint64_t loginListener_ = 0, errorListener_ = 0;
};
