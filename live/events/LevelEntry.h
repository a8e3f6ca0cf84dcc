// The entry of a per-level list for a survival option's level: none outside the list, so that
// -1 (not taken) and the level after the last read as nothing.
#pragma once

#include <cstdint>
#include <vector>

template <class T>
const T* LevelEntry(const std::vector<T>& list, int32_t level) {
    if (level < 0 || static_cast<size_t>(level) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(level)];
}
