// The generic tracker and the pause credit, on the SDK object's seconds clock.
#include "sdk/TovraDuration.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "sdk/LogUtil.h"
#include "sdk/TovraBehaviour.h"

namespace {

// Measures how long named keys run: a key has the seconds gathered so far and the SDK clock
// reading at which counting last began, and a read adds the two. Pausing or quitting folds the
// running part into the gathered seconds and, where saving is on, stores them as JSON; resuming
// takes new start readings. Session and total play time add a wall-clock credit for marked pauses,
// which the frame-driven clock misses. Loading replaces the gathered seconds, so it belongs before
// a key's first Start.
std::function<DateTime()>& WallClock() {
    static std::function<DateTime()> now;
    return now;
}

// One static slot per tracker type, filled by Single on first use. ResetInstancesForTests empties
// the slots, so a reference taken from GetInstance before a reset must not be used after it.
template <class T>
std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
}

template <class T>
T& Single() {
    auto& slot = Slot<T>();
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}

// Half to even, as the trackers' whole seconds are rounded.
int32_t RoundHalfEven(float value) {
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

TovraDuration::TovraDuration(std::string data, TovraDurationMode m, bool save)
    : mode(m), keyData(std::move(data)), hasSave(save) {}

float TovraDuration::Clock() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    return sdk ? static_cast<float>(sdk->TimeCount) : 0.0f;
}

// Pause credits read the time here, while durations count on Clock(). Setting an empty function
// brings back the real time.
DateTime TovraDuration::WallClockNow() {
    if (WallClock()) return WallClock()();
    return DateTime::Now();
}

void TovraDuration::SetWallClockForTests(std::function<DateTime()> now) {
    WallClock() = std::move(now);
}

void TovraDuration::ResetInstancesForTests() {
    Slot<TovraLevelDuration>().reset();
    Slot<TovraLevelMiniGameDuration>().reset();
    Slot<TovraTaskQuestDuration>().reset();
    Slot<TovraSessionTime>().reset();
    Slot<TovraTotalTimePlay>().reset();
    Slot<DurationWatcher>().reset();
    Slot<SingleDurationWatcher>().reset();
}

TovraLevelDuration& TovraLevelDuration::GetInstance() {
    return Single<TovraLevelDuration>();
}
TovraLevelMiniGameDuration& TovraLevelMiniGameDuration::GetInstance() {
    return Single<TovraLevelMiniGameDuration>();
}
TovraTaskQuestDuration& TovraTaskQuestDuration::GetInstance() {
    return Single<TovraTaskQuestDuration>();
}
TovraSessionTime& TovraSessionTime::GetInstance() {
    return Single<TovraSessionTime>();
}
TovraTotalTimePlay& TovraTotalTimePlay::GetInstance() {
    return Single<TovraTotalTimePlay>();
}
DurationWatcher& DurationWatcher::GetInstance() {
    return Single<DurationWatcher>();
}
SingleDurationWatcher& SingleDurationWatcher::GetInstance() {
    return Single<SingleDurationWatcher>();
}

void TovraDuration::OnLoadGame() {
    LoadDataFromCache();
}

void TovraDuration::LoadDataFromCache() {
    if (!hasSave) return;
    std::string text = KeyValueStore::GetString(keyData);
    if (text.empty()) return;
    try {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the stored durations are not a JSON object");
        // The entries are gathered in locals and moved in only after the whole text has passed, so
        // one bad value leaves the tracker as it was. The ordered JSON type keeps the stored key
        // order for `keys`.
        std::map<std::string, float> loaded;
        std::vector<std::string> names;
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!it.value().is_number())
                throw std::runtime_error("the duration of '" + it.key() + "' is not a number");
            loaded[it.key()] = it.value().get<float>();
            names.push_back(it.key());
        }
        duration = std::move(loaded);
        keys = std::move(names);
        // Start readings are not stored, because the seconds clock belongs to the running SDK
        // object; loaded keys count on from now.
        InitStartTime();
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("TovraDuration From Cache: ") + e.what());
    }
}

void TovraDuration::InitStartTime() {
    for (const std::string& key : keys) InitStartTime(key);
}

void TovraDuration::InitStartTime(const std::string& key) {
    dictStartTime[key] = Clock();
}

bool TovraDuration::Exist(const std::string& key) const {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void TovraDuration::ClearAll() {
    duration.clear();
    keys.clear();
    dictStartTime.clear();
}

void TovraDuration::Start(const std::string& key) {
    // In this mode starting a key drops the others, so at most one started key runs at a time. In
    // other modes a restarted key goes back to zero but keeps its place in `keys`.
    if (mode == TovraDurationMode::SingleKey) ClearAll();
    duration[key] = 0;
    if (!Exist(key)) keys.push_back(key);
    dictStartTime[key] = Clock();
}

int32_t TovraDuration::End(const std::string& key) {
    int32_t seconds = GetDuration(key);
    RemoveKey(key);
    return seconds;
}

int32_t TovraDuration::GetDuration(const std::string& key) {
    try {
        auto it = duration.find(key);
        if (it == duration.end()) return 0;
        auto start = dictStartTime.find(key);
        // A key without a start reading is standing still, as between a pause and the resume, and
        // reports just its gathered seconds. With 20 gathered, a start at 40 and the clock at 47,
        // the result is 27.
        float elapsed = start == dictStartTime.end() ? 0.0f : Clock() - start->second;
        float total = elapsed + it->second;
        return RoundHalfEven(total);
    } catch (const std::exception& e) {
        LogUtil::LogException(e);
        return 0;
    }
}

void TovraDuration::RemoveKey(const std::string& key) {
    keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
    duration.erase(key);
    dictStartTime.erase(key);
}

void TovraDuration::SaveData() {
    if (!hasSave) return;
    try {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const std::string& key : keys) {
            auto it = duration.find(key);
            if (it != duration.end()) j[key] = static_cast<double>(it->second);
        }
        // Set does not add to `keys`, so a key known only through it is written here, after the
        // ordered ones.
        for (const auto& [key, seconds] : duration)
            if (!j.contains(key)) j[key] = static_cast<double>(seconds);
        KeyValueStore::SetString(keyData, j.dump());
    } catch (const std::exception&) {
        // A failed save leaves the previous one; the next pause or quit tries again.
    }
}

// The start reading must move together with the value; otherwise the seconds just folded in would
// be counted again by the next read.
void TovraDuration::Set(const std::string& key, int32_t seconds) {
    duration[key] = static_cast<float>(seconds);
    InitStartTime(key);
}

void TovraDuration::SaveAllData() {
    std::vector<std::string> order = keys;
    for (const std::string& key : order) Set(key, GetDuration(key));
    // Without start readings nothing more accrues until InitStartTime runs on resume. A key with 5
    // gathered, started at 10 and paused at 25, is saved as 20; resumed at 40, it reads 27 at 47.
    dictStartTime.clear();
    SaveData();
}

void TovraDuration::OnApplicationPause(bool paused) {
    if (paused)
        SaveAllData();
    else
        InitStartTime();
}

void TovraDuration::OnApplicationQuit() {
    SaveAllData();
}

// ---- Pause credit ----

void TovraPauseCredit::OnApplicationPause(bool paused, const DateTime& now) {
    if (paused) {
        if (isMarkApplicationPause) {
            timeStartPause = now;
            isMarkApplicationPause = false;
        }
    } else if (!isMarkApplicationPause) {
        CaculaTimePause();
    }
}

// Works in either order: before the pause it arms the flag and the coming pause records the start,
// and during a pause it records the start at once. A pause without a mark records no start.
void TovraPauseCredit::Mark() {
    isMarkApplicationPause = true;
    if (isApplicationPaused) {
        timeStartPause = TovraDuration::WallClockNow();
        isMarkApplicationPause = false;
    }
}

void TovraPauseCredit::OnApplicationResume() {
    isMarkApplicationPause = false;
    // While the app is still paused the credit is left to the coming un-pause. If that came first,
    // the start has already been cleared and this adds nothing.
    if (!isApplicationPaused) CaculaTimePause();
}

// Opens a pause directly. Clearing the mark lets the next resume close it and stops a later pause
// notice from moving its start.
void TovraPauseCredit::StartPause() {
    timeStartPause = TovraDuration::WallClockNow();
    isMarkApplicationPause = false;
}

void TovraPauseCredit::CaculaTimePause() {
    // A start in 1970 or earlier means that no pause is open. Fractions of a second are dropped,
    // so 12.9 s adds 12, and without the reset below a second resume would add the same pause
    // again.
    if (timeStartPause.Year() <= 1970) return;
    TimeSpan paused = TovraDuration::WallClockNow() - timeStartPause;
    totalPauseTime += static_cast<int32_t>(paused.Ticks() / TimeSpan::TicksPerSecond);
    timeStartPause = Zero();
}

// ---- Session time ----

void TovraSessionTime::OnLoadGame() {
    TovraDuration::OnLoadGame();
    // The session key restored from the store is discarded, so a session begins at zero on each
    // load.
    Restart();
}

void TovraSessionTime::OnApplicationPause(bool paused) {
    // Set before the credit is told, because Mark and OnApplicationResume choose their branch by
    // this flag.
    credit.isApplicationPaused = paused;
    TovraDuration::OnApplicationPause(paused);
    credit.OnApplicationPause(paused, GetCurrentTime());
}

void TovraSessionTime::OnApplicationPause() {
    credit.Mark();
}

void TovraSessionTime::OnApplicationResume() {
    credit.OnApplicationResume();
}

void TovraSessionTime::Restart() {
    GetInstance().RemoveKey(key);
    Start();
}

void TovraSessionTime::Start() {
    GetInstance().Start(std::string(key));
}

// Reading ends the session: the key is removed, so its counted part is 0 until Start or Restart.
// With 300 counted and 30 credited it returns 330.
int32_t TovraSessionTime::GetDuration() {
    TovraSessionTime& self = GetInstance();
    int32_t d = self.GetDuration(std::string(key));
    int32_t p = self.credit.TakeTotal();
    self.RemoveKey(key);
    return d + p;
}

// Checks and marks in one call, so only the first call returns true; PeekFirstSessionTime looks
// without marking. The key's presence is what counts, not the 0 stored in it.
bool TovraSessionTime::IsFirstSessionTime() {
    if (!KeyValueStore::HasKey(kFirstSessionKey)) {
        KeyValueStore::SetInt(kFirstSessionKey, 0);
        return true;
    }
    return false;
}

bool TovraSessionTime::PeekFirstSessionTime() {
    return !KeyValueStore::HasKey(kFirstSessionKey);
}

void TovraSessionTime::MarkFirstSessionTimeReported() {
    if (!KeyValueStore::HasKey(kFirstSessionKey)) KeyValueStore::SetInt(kFirstSessionKey, 0);
}

// ---- Total play time ----

void TovraTotalTimePlay::OnLoadGame() {
    TovraDuration::OnLoadGame();
    // Start would zero the seconds just loaded, so it runs only when the store held no such key.
    if (!Exist(key)) Start(key);
}

int32_t TovraTotalTimePlay::GetDuration(const std::string& k) {
    // The base call is qualified because a plain one would call this method again. Other keys get
    // no credit; for the play-time key, 100 counted and 30 credited are stored as 130 with a new
    // start reading, and later reads build on that.
    int32_t g = TovraDuration::GetDuration(k);
    if (k != key) return g;
    int32_t p = credit.TakeTotal();
    // The credit becomes part of the accumulated seconds for good.
    Set(k, g + p);
    return g + p;
}

void TovraTotalTimePlay::OnApplicationPause(bool paused) {
    credit.isApplicationPaused = paused;
    TovraDuration::OnApplicationPause(paused);
    credit.OnApplicationPause(paused, GetCurrentTime());
}

void TovraTotalTimePlay::OnApplicationPause() {
    credit.Mark();
}

void TovraTotalTimePlay::OnApplicationResume() {
    credit.OnApplicationResume();
}
