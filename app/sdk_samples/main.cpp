// The SDK's sample scenes: a window (or a headless run) on "MainSampleScene" or the scene
// named, with a data folder and store of their own, apart from the game's save.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlDriver.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/RuntimeSettings.h"
#include "engine/store/KeyValueStore.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"
#include "sdk_samples/SampleScenes.h"
#include "sdk_samples/SamplesOptions.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// The handler does no more than set this flag, because a signal can land in the middle of any
// code. volatile sig_atomic_t is the type the language lets a handler write, and the frame loop
// reads it between frames.
volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int) {
    quitSignal = 1;
}

// Steps the engine in real time until the frames run out, the engine quits or a signal arrives. In
// each case the name of the scene active at that point goes to stdout, which need not be the scene
// that was asked for.
void RunHeadless(double seconds) {
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    // Adding 0.5 before the cast rounds to the nearest frame: 2 seconds gives 120 frames, while
    // 0.004 seconds gives 0.24 + 0.5 = 0.74 and so none.
    long frames = static_cast<long>(seconds / kFrameSeconds + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !Engine::IsQuitting() && !quitSignal; ++i) {
        Engine::Step(kFrameSeconds);
        // The deadline moves on from the previous deadline, not from the current time, so after a
        // slow frame the next sleeps are shorter or skipped until the run has caught up. The cast
        // drops the fraction, making each step 16666 microseconds.
        next += std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6));
        std::this_thread::sleep_until(next);
    }
    std::printf("%s\n", SceneManager::ActiveScene()->Name().c_str());
}
}  // namespace

// Exit code 2 means that the options, scene name, content, settings or data folder were unusable;
// 1 means that the display, the store or the scene load failed.
int main(int argc, char** argv) {
    // Registration comes before parsing because the usage text and the HasScene check both need
    // the names.
    SampleScenes::Register();
    const std::vector<std::string> scenes = SampleScenes::Names();
    std::string error;
    auto options = SamplesOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "sdk-samples: %s\n%s\n", error.c_str(),
                     SamplesOptions::Usage(scenes).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", SamplesOptions::Usage(scenes).c_str());
        return 0;
    }
    if (!SceneManager::HasScene(options->scene)) {
        std::fprintf(stderr, "sdk-samples: no scene named '%s'\n%s\n", options->scene.c_str(),
                     SamplesOptions::Usage(scenes).c_str());
        return 2;
    }
    ContentSearch search = ContentSearch::FromProcess();
    if (options->contentDir) search.commandLine = *options->contentDir;
    auto content = Content::Locate(search, error);
    if (!content) {
        std::fprintf(stderr, "sdk-samples: %s\n", error.c_str());
        return 2;
    }
    Content::SetRoot(*content);
    if (!RuntimeSettings::Configure(options->servicesUrl, error)) {
        std::fprintf(stderr, "sdk-samples: %s\n", error.c_str());
        return 2;
    }
    SdlDriver window;
    // The window opens before the data folder is prepared and the store opened, so a missing
    // display can return at once with no store to close.
    if (!options->headless) {
        std::string why;
        if (!window.Open(SdlOptions{}, why)) {
            std::fprintf(stderr, "sdk-samples: no display available; use --headless --seconds N\n");
            return 1;
        }
    }
    auto folder = DataFolder::Resolve(options->dataDir, "lane-battle-sdk-samples",
                                      "LANE_BATTLE_SDK_SAMPLES_DATA_DIR");
    if (!folder || !DataFolder::Prepare(*folder)) {
        std::fprintf(stderr, "sdk-samples: the data folder cannot be used\n");
        return 2;
    }
    DataFolder::SetCurrent(*folder);
    // The samples' own store: a test scene may wipe it, and the game's save is never touched.
    if (!KeyValueStore::Open(*folder / "sdk-samples.db")) {
        std::fprintf(stderr, "sdk-samples: cannot open %s\n",
                     (*folder / "sdk-samples.db").string().c_str());
        return 1;
    }
    TovraCore::Initialize();
    TovraInitialization::LoadSettings();
    // A failed load does not return here: it skips the run but still goes through the shutdown
    // below.
    int code = SceneManager::LoadScene(options->scene) ? 0 : 1;
    if (code == 0) {
        // The headless branch reads seconds without a check, so the options must hold a value
        // whenever headless is set. A window without one gets -1, meaning no time limit.
        if (options->headless)
            RunHeadless(*options->seconds);
        else
            window.Run(options->seconds ? *options->seconds : -1);
    }
    // The order matters: the store stays open until the engine has been reset, so whatever runs
    // during that teardown still finds it open.
    Engine::Quit();
    HttpClient::Shutdown(1.0);
    Engine::Reset();
    KeyValueStore::Close();
    if (!options->headless) window.Close();
    return code;
}
