// A start-up hook of the SDK's sample folder for the Admob version report; it does nothing
// here (there is no Admob in this build), and the game does not run it.
#pragma once

class AdmobInitialization {
public:
    static void InitAdmobSDKVersion() {}
};
