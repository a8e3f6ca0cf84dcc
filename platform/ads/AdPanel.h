// The ad on screen: a full-screen panel above everything with the network's name, a real-time
// countdown, "AdClickButton" and "AdCloseButton" (there from the start: closing sooner just
// forfeits the reward). While it is up the game stands still (time scale 0) and takes no
// touches; the scale it had comes back before the ad reports itself hidden.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;
class Text;

class AdPanel : public Behaviour {
public:
    static constexpr int kSortingOrder = 30000;

    // Builds the panel in the persistent scene and freezes the game.
    static AdPanel* Open(const std::string& networkName, double durationSeconds, bool rewarded);
    // Restores the time scale and destroys the panel (at the end of the frame).
    void CloseAndRestore();

    double SecondsLeft() const;
    bool Completed() const { return completed_; }

protected:
    void Tick() override;

private:
    void UpdateCountdown();

    double duration_ = 0;
    double elapsed_ = 0;
    bool rewarded_ = false;
    bool completed_ = false;
    bool closed_ = false;
    float scaleToRestore_ = 1;
    Ref<Text> countdown_;
};
