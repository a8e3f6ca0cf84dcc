// The cloud save's snapshot of the key-value store: every key the game knows, read with its
// owner's default, in a fixed order; and the restore and reset that go with it. Built while
// the main scene is loaded, since several lists belong to its controllers and screens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/data/SerializedPrefs.h"
#include "engine/store/KeyValueStore.h"

class SaveSnapshot {
public:
    // The keys a restore and a reset never touch: the sign-in count, the first purchase, the
    // device's id and, for a restore, the language and the cloud save's own bookkeeping.
    static const std::vector<std::string>& ResetKeptKeys();
    static const std::vector<std::string>& RestoreKeptKeys();
    static constexpr const char* kCloudSavePrefix = "Cloud_Save_";

    // Every row in order, each key with its value now (its default when absent).
    static SerializedPrefs Prefs();

    struct RestoreResult {
        bool ok = false;
        // Why the document was refused (nothing was changed then).
        std::string why;
        // Entries whose key the snapshot does not list under that kind, left out.
        size_t skipped = 0;
    };
    // Checks the whole document first; a bad one changes nothing. Then, in one transaction,
    // the store keeps only the kept keys and takes the document's entries that the snapshot
    // lists (a key twice: the later wins) and `extra` (the cloud save's bookkeeping).
    static RestoreResult Restore(const std::string& json,
                                 const std::vector<KeyValueEntry>& extra = {});
    // Empties the store but for the reset's kept keys, writing `extra` in the same
    // transaction.
    static bool Reset(const std::vector<KeyValueEntry>& extra = {});
    // Every value of the snapshot equals its default, but for what a new game gives itself
    // on its first start (the starter skill cards and their slots, the milestone campaign its
    // first home screen saw): a save nothing was played on.
    static bool IsDefault(const SerializedPrefs& prefs);
    // The snapshot with every value at its default.
    static SerializedPrefs Defaults();
};
