// The main sample scene's texts and buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Button;
class Text;

class MainGameUI : public Behaviour {
public:
    Ref<Text> txtLoginStatus, txtUpdateMessage, txtDeviceId, txtOS, txtVersion, txtPackageName,
        txtSdkVersion, txtIAPRevenue, txtLog;
    Ref<Button> btnAdsInhouse, btnLeaderboard, btnNotification;
};
