// The mediation funnel: each first-time counter (start of the mediation SDK, first load and
// first show of each ad kind) is sent once per launch, with the game-time second it happened.
#pragma once

#include <set>
#include <string>

class TovraMaxCounterLog {
public:
    static constexpr const char* counterType = "Max_LoadAd";

    // Sends "counter_log" with this one counter, unless it was sent in this launch already.
    static void CounterLog(const std::string& parameterName);

    static void CounterStartInit() { CounterLog("00.Start_Init"); }
    static void CounterInitSuccess() { CounterLog("01.Init_Success"); }
    static void CounterFirstRewardedLoad() { CounterLog("02.First_Rewarded_Load"); }
    static void CounterFirstRewardedLoadSuccess() { CounterLog("03.First_Rewarded_Load_Success"); }
    static void CounterFirstRewardedShow() { CounterLog("04.First_Rewarded_Show"); }
    static void CounterFirstRewardedShowSuccess() {
        CounterLog("04_01.First_Rewarded_Show_Success");
    }
    static void CounterFirstInterLoad() { CounterLog("05.First_Inter_Load"); }
    static void CounterFirstInterLoadSuccess() { CounterLog("06.First_Inter_LoadSuccess"); }
    static void CounterFirstInterShow() { CounterLog("07.First_Inter_Show"); }
    static void CounterFirstInterShowSuccess() { CounterLog("07_01.First_Inter_Show_Success"); }

    // A new launch (tests).
    static void ResetForTests() { dict.clear(); }

private:
    // The names sent in this launch; never stored.
    static inline std::set<std::string> dict;
};
