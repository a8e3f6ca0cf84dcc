// Shows a fired reminder inside the game window for a few seconds, as the desktop's stand-in
// for the system's notification banner: title and text in a strip at the top of the screen.
#pragma once

#include <string>

class ReminderBanner {
public:
    static constexpr double kSeconds = 4;
    // Under the UI controller's notification parent; nothing (logged) outside the main scene.
    static void Show(const std::string& title, const std::string& text);
};
