// Reads every subsystem's designer assets from content/ into their registries, in the order
// they name each other: items, battle templates, the campaign, its waves.
#pragma once

class GameContentLoader {
public:
    // Reads every asset file; false (with a logged error naming the file) when one is unusable.
    static bool Load();
    // Loads unless a previous Load succeeded.
    static bool EnsureLoaded();
    // Forgets the assets of every subsystem.
    static void Clear();
};
