// App-wide settings that scripts set and the frame driver honours.
#pragma once

#include <string>

class Application {
public:
    // Frames per second the window driver caps at; 0 or below means uncapped.
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int VSyncCount() { return vSyncCount_; }
    static void SetVSyncCount(int count) { vSyncCount_ = count; }
    // Whether the screen may dim and sleep while the game runs.
    static bool NeverSleep() { return neverSleep_; }
    static void SetNeverSleep(bool value) { neverSleep_ = value; }
    static bool RunInBackground() { return runInBackground_; }
    static void SetRunInBackground(bool value) { runInBackground_ = value; }
    static const std::string& Version() { return version_; }
    static void SetVersion(std::string v) { version_ = std::move(v); }

private:
    static inline int targetFrameRate_ = 60;
    static inline int vSyncCount_ = 0;
    static inline bool neverSleep_ = false;
    static inline bool runInBackground_ = true;
    static inline std::string version_ = "0.1.0";
};
