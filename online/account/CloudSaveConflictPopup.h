// Another device saved to the cloud after this one last read it: both saves are shown side by
// side (battle reached and coins), and the player keeps one. Keep cloud restores the cloud's;
// keep device uploads this one over the cloud save just read.
#pragma once

#include <cstdint>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

struct SerializedPrefs;

class CloudSaveConflictPopup : public BigPopup {
public:
    Ref<Text> deviceText;
    Ref<Text> cloudText;
    Ref<Button> keepCloudButton;
    Ref<Button> keepDeviceButton;

    void OnClickKeepCloud();
    void OnClickKeepDevice();
    // "Battle t-a-b, 120 coins" of a snapshot.
    static std::string Summary(const SerializedPrefs& prefs);

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    // The cloud save's generation when it was read for this popup; 0 until then.
    int64_t cloudGeneration_ = 0;
    bool cloudRead_ = false;
};
