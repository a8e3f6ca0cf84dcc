// What the app does before its first scene: the start-up hooks in their order, the content,
// the scenes, then "Loading".
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class GameStartup {
public:
    // Opens the save in `dataFolder` (or an in-memory store when empty), loads the content and
    // the localization, registers the scenes and loads "Loading". False with a logged error
    // when the content is unusable.
    // `firstScene` replaces "Loading" for the demonstration scenes ("battle-test" and others).
    // `beforeServices`, when given, is called after the content and before the SDK's hooks,
    // which start the network threads: a caller opening the window on another thread meanwhile
    // waits there for it (the window's start switches the process's locale for a moment, which
    // a thread parsing numbers must not see). False from it ends the boot with false.
    static bool Boot(const std::filesystem::path& dataFolder,
                     const std::string& firstScene = "Loading",
                     const std::function<bool()>& beforeServices = {});
    // Registers the game's scenes and the demonstration scenes (Boot does it too); their
    // names are then SceneManager::SceneNames().
    static void RegisterScenes();
    // Quit hooks, then the store is closed so that nothing is lost.
    static void Shutdown();
};
