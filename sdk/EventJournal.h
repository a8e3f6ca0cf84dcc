// The on-disk copy of the event queue, so that a killed process loses no event: every logged
// event is appended as a JSON line to the open segment "EventQueue/<n>.jsonl" before the
// logging call returns. A flush seals the open segment; a sealed segment is deleted once each
// of its events was uploaded or written to an offline event file. Segments still present at
// the next start are turned into offline event files. A kill may thus duplicate an event
// (the event id lets the service refuse the copy), never lose one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "sdk/EventItem.h"

class EventJournal {
public:
    static constexpr const char* Folder = "EventQueue";

    // Journals under `dataFolder`/EventQueue from now on; returns the segments an earlier run
    // left behind (they are not touched). Nothing happens for an empty folder, or when the
    // journal is already open there.
    std::vector<std::filesystem::path> Open(const std::filesystem::path& dataFolder);
    // Stops journaling; the files stay where they are.
    void Close();
    bool IsOpen() const { return !folder_.empty(); }

    // Appends the event's line to the open segment (opening one when none is); returns the
    // segment, or 0 when the journal is closed or the write failed (logged once).
    uint64_t Append(const EventItem& item);
    // Closes the open segment: the next event goes to a new one.
    void Seal();
    // One event of `segment` has reached the service or an offline file.
    void Settle(uint64_t segment);

    std::filesystem::path SegmentPath(uint64_t segment) const;
    // Events of the segment not yet settled.
    size_t Outstanding(uint64_t segment) const;

private:
    void RemoveIfDone(uint64_t segment);

    std::filesystem::path folder_;
    AppendFile open_;
    uint64_t current_ = 0;
    uint64_t next_ = 1;
    std::map<uint64_t, size_t> outstanding_;
    bool warned_ = false;
};
