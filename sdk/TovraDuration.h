// Keyed seconds trackers on the SDK object's seconds clock, optionally kept in the key-value
// store so a running measurement survives a pause, a quit and a restart; and the seven single
// trackers the SDK uses (levels, mini-game levels, tasks, session, total play, stop-watches).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

enum class TovraDurationMode { MultipleKey = 1, SingleKey = 2 };

class TovraDuration {
public:
    TovraDuration(std::string keyData, TovraDurationMode mode, bool hasSave);
    virtual ~TovraDuration() = default;

    virtual void OnLoadGame();
    virtual void LoadDataFromCache();
    virtual void InitStartTime();
    virtual bool Exist(const std::string& key) const;
    virtual void ClearAll();
    virtual void Start(const std::string& key);
    virtual int32_t End(const std::string& key);
    virtual int32_t GetDuration(const std::string& key);
    virtual void RemoveKey(const std::string& key);
    virtual void SaveData();
    virtual void Set(const std::string& key, int32_t seconds);
    virtual void SaveAllData();
    virtual void OnApplicationPause(bool paused);
    virtual void OnApplicationQuit();
    void InitStartTime(const std::string& key);

    const std::vector<std::string>& Keys() const { return keys; }
    const std::string& KeyData() const { return keyData; }
    bool IsRunning(const std::string& key) const { return dictStartTime.count(key) != 0; }

    // The SDK object's seconds clock (0 without an SDK object).
    static float Clock();
    // The wall clock the pause credit reads; tests replace it.
    static DateTime WallClockNow();
    static void SetWallClockForTests(std::function<DateTime()> now);
    // Drops every single instance, so the next use makes a fresh one (tests).
    static void ResetInstancesForTests();

protected:
    std::map<std::string, float> duration;
    std::vector<std::string> keys;
    std::map<std::string, float> dictStartTime;
    TovraDurationMode mode;
    std::string keyData;
    bool hasSave;
};

// The credit of the time a full-screen ad took, shared by the session and the play-time trackers:
// only a pause that follows a mark is stamped and measured by the wall clock.
class TovraPauseCredit {
public:
    static DateTime Zero() { return DateTime(1970, 1, 1, 0, 0, 0); }
    // The mark, before a full-screen ad.
    void Mark();
    // After the ad is hidden.
    void OnApplicationResume();
    void StartPause();
    void CaculaTimePause();
    // The credit side of a tracker's pause and resume: stamps a marked pause with `now` and
    // measures it when the app comes back.
    void OnApplicationPause(bool paused, const DateTime& now);
    int32_t TakeTotal() {
        int32_t t = totalPauseTime;
        totalPauseTime = 0;
        return t;
    }

    bool isApplicationPaused = false;
    bool isMarkApplicationPause = false;
    DateTime timeStartPause = Zero();
    int32_t totalPauseTime = 0;
};

class TovraLevelDuration : public TovraDuration {
public:
    TovraLevelDuration()
        : TovraDuration("tovra_level_duration", TovraDurationMode::SingleKey, true) {}
    static TovraLevelDuration& GetInstance();
    static void StartLevel(const std::string& level) { GetInstance().Start(level); }
    static int32_t EndLevel(const std::string& level) { return GetInstance().End(level); }
};

class TovraLevelMiniGameDuration : public TovraDuration {
public:
    TovraLevelMiniGameDuration()
        : TovraDuration("tovra_level_mini_game_duration", TovraDurationMode::SingleKey, true) {}
    static TovraLevelMiniGameDuration& GetInstance();
    static std::string GetKey(const std::string& gameName, const std::string& level) {
        return gameName + "_" + level;
    }
    static void StartLevel(const std::string& gameName, const std::string& level) {
        GetInstance().Start(GetKey(gameName, level));
    }
    static int32_t EndLevel(const std::string& gameName, const std::string& level) {
        return GetInstance().End(GetKey(gameName, level));
    }
};

class TovraTaskQuestDuration : public TovraDuration {
public:
    TovraTaskQuestDuration()
        : TovraDuration("tovra_task_duration", TovraDurationMode::MultipleKey, true) {}
    static TovraTaskQuestDuration& GetInstance();
    static void StartTask(const std::string& task) { GetInstance().Start(task); }
    static int32_t GetTaskDuration(const std::string& task) {
        return GetInstance().GetDuration(task);
    }
    static void RemoveTask(const std::string& task) { GetInstance().RemoveKey(task); }
};

class TovraSessionTime : public TovraDuration {
public:
    static constexpr const char* key = "session_time";
    static constexpr const char* kFirstSessionKey = "is_first_session_time";

    TovraSessionTime() : TovraDuration("TovraSessionTime", TovraDurationMode::SingleKey, false) {}
    static TovraSessionTime& GetInstance();

    void OnLoadGame() override;
    void OnApplicationPause(bool paused) override;
    using TovraDuration::GetDuration;
    using TovraDuration::OnApplicationPause;
    using TovraDuration::Start;
    virtual DateTime GetCurrentTime() { return WallClockNow(); }

    static void Restart();
    static void Start();
    // The session's seconds plus the credited pause seconds; the session clock is consumed.
    static int32_t GetDuration();
    // True once per install, at its first call.
    static bool IsFirstSessionTime();
    // Whether no session report of this install has been taken yet, without marking it; the
    // mark follows once the service has taken one.
    static bool PeekFirstSessionTime();
    static void MarkFirstSessionTimeReported();

    void OnApplicationPause();
    void StartPause() { credit.StartPause(); }
    void CaculaTimePause() { credit.CaculaTimePause(); }
    void OnApplicationResume();
    const TovraPauseCredit& Credit() const { return credit; }

private:
    TovraPauseCredit credit;
};

class TovraTotalTimePlay : public TovraDuration {
public:
    TovraTotalTimePlay()
        : TovraDuration("TovraTotalTimePlay", TovraDurationMode::SingleKey, true) {}
    static TovraTotalTimePlay& GetInstance();

    std::string key = "time_play_no_pause";

    void OnLoadGame() override;
    int32_t GetDuration(const std::string& k) override;
    void OnApplicationPause(bool paused) override;
    using TovraDuration::OnApplicationPause;
    virtual DateTime GetCurrentTime() { return WallClockNow(); }

    int32_t GetCurrentTotalTimePlay() { return GetDuration(key); }
    static int32_t GetTotalTimePlay() { return GetInstance().GetCurrentTotalTimePlay(); }

    void OnApplicationPause();
    void StartPause() { credit.StartPause(); }
    void CaculaTimePause() { credit.CaculaTimePause(); }
    void OnApplicationResume();
    const TovraPauseCredit& Credit() const { return credit; }

private:
    TovraPauseCredit credit;
};

class DurationWatcher : public TovraDuration {
public:
    DurationWatcher() : TovraDuration("DurationWatcher", TovraDurationMode::MultipleKey, true) {}
    static DurationWatcher& GetInstance();
    static void StartWatch(const std::string& key) { GetInstance().Start(key); }
    static int32_t StopWatch(const std::string& key) { return GetInstance().End(key); }
};

class SingleDurationWatcher : public TovraDuration {
public:
    SingleDurationWatcher()
        : TovraDuration("SingleDurationWatcher", TovraDurationMode::SingleKey, false) {}
    static SingleDurationWatcher& GetInstance();
};
