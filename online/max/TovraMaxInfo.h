// Reports the mediation settings (SDK key, SDK version, ad units) to the game-services SDK
// after the first scene has loaded.
#pragma once

class TovraMaxInfo {
public:
    static constexpr const char* pluginVersion = "0.0.0.6";
    static void SetMaxInfo();
};
