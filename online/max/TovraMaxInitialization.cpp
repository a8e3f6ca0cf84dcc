/*
 * Counts the start, makes sure one handler listens for the start report and only then starts the
 * SDK, so that a report made during the start is not missed.
 */
#include "online/max/TovraMaxInitialization.h"

#include "engine/log/Log.h"
#include "online/max/TovraMaxCounterLog.h"
#include "platform/ads/AdMediation.h"

void TovraMaxInitialization::InitMaxSDK() {
    Log::Debug("TovraMaxInitialization: starting the mediation SDK");
    TovraMaxCounterLog::CounterStartInit();
    // One handler for the process, made once and kept.
    if (!handlerToken_ || !AdMediation::OnSdkInitializedEvent.Contains(handlerToken_))
        handlerToken_ =
            AdMediation::OnSdkInitializedEvent.Add([](const AdMediationConfiguration& config) {
                Log::Debug("TovraMaxInitialization: the mediation SDK has started");
                // The configuration is stored before the flag, so code that sees isInitSuccess
                // true can read it.
                _sdkConfiguration = config;
                isInitSuccess = true;
                TovraMaxCounterLog::CounterInitSuccess();
            });
    AdMediation::InitializeSdk();
}

void TovraMaxInitialization::ResetForTests() {
    isInitSuccess = false;
    _sdkConfiguration = {};
    handlerToken_ = 0;
}
