// The game: boots "Loading" into "Game" and runs frames, headless or in a window.
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "core/utilities/Clipboard.h"
#include "engine/backend/sdl/SdlDriver.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/backend/sdl/SdlSpriteCache.h"
#include "engine/content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/files/DataFolder.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/settings/RuntimeSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/GameOptions.h"
#include "game/GameStartup.h"

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;

// SIGINT and SIGTERM end a headless run the way closing the window ends a windowed one (SDL
// turns them into a quit event there).
volatile std::sig_atomic_t quitSignal = 0;
void OnQuitSignal(int) {
    quitSignal = 1;
}

// Whether a press at the object's centre reaches it (a popup closing over it still takes the
// presses until it has gone).
bool Uncovered(const GameObject* object) {
    Canvas::UpdateCanvases();
    auto centre = Input::CanvasCenterOf(object);
    if (!centre) return false;
    for (const GameObject* o = EventSystem::Raycast(*centre); o; o = o->Parent())
        if (o == object) return true;
    return false;
}

// Whether the environment names a display server to open the window on.
bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// Presses the first waiting button once it is on screen, takes presses and nothing covers it.
void PressWaiting(std::deque<std::string>& presses) {
    if (presses.empty()) return;
    GameObject* o = Input::FindUIObject(presses.front());
    if (!o) return;
    if (auto* b = o->GetComponent<Button>(); b && !b->IsInteractable()) return;
    if (!Uncovered(o)) return;
    if (Input::ClickObject(o)) presses.pop_front();
}

// Frames of a fixed length, paced to the wall clock so that network replies arrive within the
// run as they would in the window; unpaced, one right after the other. Between frames the
// waiting presses are made.
void StepFrames(double seconds, bool paced, std::deque<std::string>* presses = nullptr) {
    long frames = static_cast<long>(seconds / kFrameSeconds + 0.5);
    auto next = std::chrono::steady_clock::now();
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
    for (long i = 0; i < frames && !Engine::IsQuitting(); ++i) {
        if (quitSignal) {
            Engine::Quit();
            break;
        }
        if (presses) PressWaiting(*presses);
        Engine::Step(kFrameSeconds);
        if (!paced) continue;
        next += std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6));
        std::this_thread::sleep_until(next);
    }
}

int RunHeadless(double seconds, bool paced) {
    StepFrames(seconds, paced);
    std::printf("%s\n", SceneManager::ActiveScene()->Name().c_str());
    return 0;
}

// The moment after `seconds` of frames, drawn as the window would draw it at its default size.
int TakeScreenshot(const std::string& file, double seconds, bool paced,
                   const std::vector<std::string>& presses) {
    std::deque<std::string> waiting(presses.begin(), presses.end());
    StepFrames(seconds, paced, &waiting);
    SdlOptions size;
    std::string error;
    if (!SdlScreenshot::Capture(file, size.width, size.height, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 1;
    }
    // The picture is still drawn, to show where the run stopped; the run did not do what it
    // was asked.
    if (!waiting.empty()) {
        std::fprintf(stderr,
                     "game: '%s' could not be pressed within the run (%zu of %zu presses made)\n",
                     waiting.front().c_str(), presses.size() - waiting.size(), presses.size());
        return 1;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // Registering builds nothing yet; it gives the scene names for the help and the checks.
    GameStartup::RegisterScenes();
    const std::vector<std::string> scenes = SceneManager::SceneNames();
    std::string error;
    auto options = GameOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "game: %s\n%s\n", error.c_str(), GameOptions::Usage(scenes).c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", GameOptions::Usage(scenes).c_str());
        return 0;
    }
    if (!options->scene.empty() && !SceneManager::HasScene(options->scene)) {
        std::string names;
        for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
        std::fprintf(stderr, "game: no scene named '%s'; the scenes are: %s\n",
                     options->scene.c_str(), names.c_str());
        return 2;
    }
    ContentSearch search = ContentSearch::FromProcess();
    if (options->contentDir) search.commandLine = *options->contentDir;
    auto content = Content::Locate(search, error);
    if (!content) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    Content::SetRoot(*content);
    if (!RuntimeSettings::Configure(options->servicesUrl, error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        return 2;
    }
    const bool windowed = !options->headless && !options->screenshot;
    std::filesystem::path folder;
    auto prepareFolder = [&] {
        auto resolved = DataFolder::Resolve(options->dataDir);
        if (!resolved || !DataFolder::Prepare(*resolved)) {
            std::fprintf(stderr, "game: the data folder %s cannot be used\n",
                         resolved ? resolved->string().c_str() : "(none found)");
            return false;
        }
        folder = *resolved;
        DataFolder::SetCurrent(folder);
        return true;
    };
    auto boot = [&](const std::function<bool()>& beforeServices) {
        if (options->seed) Random::Seed(*options->seed);
        if (options->developer) RuntimeSettings::SetDeveloperMode(true);
        return GameStartup::Boot(folder, options->scene.empty() ? "Loading" : options->scene,
                                 beforeServices);
    };
    // The data folder, then the boot: 0 when the game is ready, else the exit code (-1 when the
    // window it waited for did not open).
    auto prepareAndBoot = [&](const std::function<bool()>& beforeServices) {
        if (!prepareFolder()) return 2;
        bool windowFailed = false;
        auto gate = [&] {
            windowFailed = beforeServices && !beforeServices();
            return !windowFailed;
        };
        if (!boot(gate)) {
            if (windowFailed) return -1;
            std::fprintf(stderr, "game: start-up failed; see the log above\n");
            return 1;
        }
        return 0;
    };
    // Opening a window is mostly waiting: on the dynamic loader, the display server and its
    // input method. With a display server named, the game boots on a second thread meanwhile;
    // the window's half touches no engine state, and the engine's half of it follows the boot.
    // Without one the window opens first, as there may be nothing to boot for.
    // SDL sets the process's locale from the environment for a moment while it opens the input
    // method: the boot thread parses numbers in a copy of the locale of its own, and starts
    // the network threads only once the window is open.
    std::promise<bool> windowOpened;
    std::future<int> booting;
    if (windowed && DisplayNamed()) {
        locale_t own = duplocale(LC_GLOBAL_LOCALE);
        std::shared_future<bool> opened = windowOpened.get_future().share();
        booting = std::async(std::launch::async, [&prepareAndBoot, own, opened] {
            if (own) uselocale(own);
            int code = prepareAndBoot([opened] { return opened.get(); });
            if (own) {
                uselocale(LC_GLOBAL_LOCALE);
                freelocale(own);
            }
            return code;
        });
    }
    SdlDriver window;
    if (windowed) {
        std::string why;
        const bool open = window.OpenWindow(SdlOptions{}, why);
        if (booting.valid()) windowOpened.set_value(open);
        if (!open) {
            // The boot stopped before the network; what it opened is closed again.
            if (booting.valid() && booting.get() <= 0) GameStartup::Shutdown();
            std::fprintf(stderr, "game: no display available; use --headless --seconds N\n");
            return 1;
        }
    }
    if (int failed = booting.valid() ? booting.get() : prepareAndBoot({})) return failed;
    if (windowed) {
        window.AttachEngine();
        // The window's large pictures are kept beside the save, for the next start's first frame.
        SdlSpriteCache::SetDiskCache(folder / "art-cache");
        Clipboard::Install([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                           [] {
                               char* text = SDL_GetClipboardText();
                               std::string out = text ? text : "";
                               SDL_free(text);
                               return out;
                           });
    }
    int code = 0;
    if (options->screenshot) {
        code = TakeScreenshot(*options->screenshot, options->seconds.value_or(3), !options->unpaced,
                              options->presses);
    } else if (options->headless) {
        code = RunHeadless(*options->seconds, !options->unpaced);
    } else {
        // Until the window closes, or for --seconds of real time when given.
        window.Run(options->seconds ? *options->seconds : -1);
    }
    GameStartup::Shutdown();
    if (windowed) {
        Clipboard::Install({}, {});
        window.Close();
    }
    return code;
}
