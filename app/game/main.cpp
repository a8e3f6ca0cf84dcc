// The game: boots "Loading" into "Game" and runs frames, headless or in a window.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/utilities/Clipboard.h"
#include "engine/backend/sdl/SdlDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/files/DataFolder.h"
#include "game/GameOptions.h"
#include "game/GameStartup.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// Frames of a fixed length, paced to the wall clock so that network replies arrive within the
// run as they would in the window.
int RunHeadless(double seconds) {
    long frames = static_cast<long>(seconds / kFrameSeconds + 0.5);
    auto next = std::chrono::steady_clock::now();
    for (long i = 0; i < frames && !Engine::IsQuitting(); ++i) {
        Engine::Step(kFrameSeconds);
        next += std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6));
        std::this_thread::sleep_until(next);
    }
    std::printf("%s\n", SceneManager::ActiveScene()->Name().c_str());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s\n", error.c_str(), GameOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", GameOptions::Usage());
        return 0;
    }
    // The window opens first: without a display there is nothing to boot for.
    SdlDriver window;
    if (!options->headless) {
        std::string why;
        if (!window.Open(SdlOptions{}, why)) {
            std::fprintf(stderr, "game: no display available; use --headless --seconds N\n");
            return 1;
        }
        Clipboard::Install([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                           [] {
                               char* text = SDL_GetClipboardText();
                               std::string out = text ? text : "";
                               SDL_free(text);
                               return out;
                           });
    }
    auto folder = DataFolder::Resolve(options->dataDir);
    if (!folder || !DataFolder::Prepare(*folder)) {
        std::fprintf(stderr, "game: the data folder %s cannot be used\n",
                     folder ? folder->string().c_str() : "(none found)");
        return 2;
    }
    DataFolder::SetCurrent(*folder);
    if (options->seed) Random::Seed(*options->seed);
    if (!GameStartup::Boot(*folder, options->scene.empty() ? "Loading" : options->scene)) {
        std::fprintf(stderr, "game: start-up failed; see the log above\n");
        return 1;
    }
    int code = 0;
    if (options->headless) {
        code = RunHeadless(*options->seconds);
    } else {
        // Until the window closes, or for --seconds of real time when given.
        window.Run(options->seconds ? *options->seconds : -1);
    }
    GameStartup::Shutdown();
    if (!options->headless) {
        Clipboard::Install({}, {});
        window.Close();
    }
    return code;
}
