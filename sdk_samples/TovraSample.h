// A test component driven from the keyboard: Escape sends a progress-event score (700, 701,
// ...), Backspace reads the progress and timeline events, Return claims finished events
// twice, S and E time "map_1". Its buttons send analytics events and check the JSON writer.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk_samples/SampleSettings.h"

class Text;

class TovraSample : public Behaviour {
public:
    int32_t score = 700;
    Ref<Text> txtStatus, txtErrorMessage, txtJsonWriterStatus;
    SampleSettings settings = SampleSettings::Load();

    void SendEvent();
    void CheckJsonWriter();
    Routine IEDelay();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void Tick() override;
    void OnDestroyed() override;

private:
    void OnLogin();
    void ClaimFinished();
    Routine ReadSettings();
    uint64_t login_ = 0, apiError_ = 0, maintain_ = 0;
};
