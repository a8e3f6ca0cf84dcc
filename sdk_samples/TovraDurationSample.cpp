/*
 * Sends quest events for the first task name from three keys and logs the time measured for it.
 * Tick does this work each frame; a separate routine polls for the login, and the keys do not wait
 * for it.
 */
#include "sdk_samples/TovraDurationSample.h"

#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraDuration.h"

void TovraDurationSample::OnCreated() {
    Log::Info("{}", DataFolder::Current().string());
}

void TovraDurationSample::OnStarted() {
    StartRoutine(WaitForLogin());
}

Routine TovraDurationSample::WaitForLogin() {
    // Tests the instance before asking it, as there may be none yet, and gives up the frame
    // between tries so that the game keeps running.
    while (!(TovraBehaviour::GetInstance() && TovraBehaviour::GetInstance()->IsLoggedIn()))
        co_await NextFrame();
}

void TovraDurationSample::Tick() {
    const std::string& task = taskNames.front();
    auto log = [&](TaskQuestStatus status) {
        TovraAnalytics::TaskQuestLog(currentLevel, task, 1, status, "", "", "");
    };
    // One branch at most runs per frame: S wins over C, and C over E.
    if (Input::GetKeyDown(Key::S)) {
        log(TaskQuestStatus::start);
        Log::Info("Start Quest: {}", task);
    } else if (Input::GetKeyDown(Key::C)) {
        log(TaskQuestStatus::candone);
        Log::Info("Done Quest: {} - {}s", task, TovraTaskQuestDuration::GetTaskDuration(task));
    } else if (Input::GetKeyDown(Key::E)) {
        log(TaskQuestStatus::done);
        Log::Info("Done Quest: {} - {}s", task, TovraTaskQuestDuration::GetTaskDuration(task));
    }
}

void TovraDurationSample::OnAppPaused(bool paused) {
    Log::Info("OnApplicationPause: {}", paused ? "True" : "False");
}
