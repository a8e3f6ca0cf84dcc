// The timed boosters from content/game/boosters.json: the boosters with their stat modifiers,
// the tickets and the instant booster items (both join the game's items, so rewards can name
// them). Shared assets for the whole run.
#pragma once

#include <string>
#include <vector>

class TimedBooster;
class TimedBoosterStatModifier;
class TimedBoosterTicket;

class BoosterContent {
public:
    static constexpr const char* kFile = "game/boosters.json";

    // False (logged, naming the file) when the file is unusable; a bad record is skipped with
    // a logged error. Needs the items loaded first.
    static bool Load();
    static void Clear();

    static const std::vector<TimedBooster*>& Boosters();
    static TimedBooster* Find(const std::string& cardName);
    // The booster's modifier, or null.
    static TimedBoosterStatModifier* ModifierOf(const std::string& cardName);
    static std::vector<TimedBoosterTicket*> TicketsOf(const std::string& cardName);
};
