// Segments named by a counter that starts past the largest one found at open.
#include "sdk/EventJournal.h"

#include "sdk/LogUtil.h"

namespace fs = std::filesystem;

namespace {
// The number of "<n>.jsonl"; 0 for any other name.
uint64_t SegmentNumber(const fs::path& file) {
    if (file.extension() != ".jsonl") return 0;
    std::string stem = file.stem().string();
    // Eighteen digits stay below 10^18, which fits in 64 bits, so the sum below cannot overflow.
    if (stem.empty() || stem.size() > 18) return 0;
    uint64_t n = 0;
    for (char c : stem) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + static_cast<uint64_t>(c - '0');
    }
    return n;
}
}  // namespace

std::vector<fs::path> EventJournal::Open(const fs::path& dataFolder) {
    if (dataFolder.empty()) return {};
    fs::path folder = dataFolder / Folder;
    if (folder_ == folder) return {};
    // Resets the counts and the open segment of a previous folder. If the new folder cannot be
    // created, the journal stays closed and Append returns 0.
    Close();
    std::string error;
    if (!Files::CreateFolder(folder, &error)) {
        LogUtil::LogError("the event journal is off: " + error);
        return {};
    }
    folder_ = folder;
    std::vector<fs::path> leftovers;
    uint64_t largest = 0;
    for (const fs::path& file : Files::List(folder)) {
        uint64_t n = SegmentNumber(file);
        if (n == 0) continue;
        largest = std::max(largest, n);
        leftovers.push_back(file);
    }
    // With 3.jsonl and 7.jsonl left over, the next segment is 8, so new events never go into a
    // file that the caller is about to recover.
    next_ = largest + 1;
    return leftovers;
}

void EventJournal::Close() {
    open_.Close();
    folder_.clear();
    current_ = 0;
    outstanding_.clear();
    warned_ = false;
}

fs::path EventJournal::SegmentPath(uint64_t segment) const {
    return folder_ / (std::to_string(segment) + ".jsonl");
}

size_t EventJournal::Outstanding(uint64_t segment) const {
    auto it = outstanding_.find(segment);
    return it == outstanding_.end() ? 0 : it->second;
}

uint64_t EventJournal::Append(const EventItem& item) {
    if (folder_.empty()) return 0;
    std::string error;
    if (current_ == 0) {
        // The number is used up even when opening fails, so the next Append tries a fresh file
        // name.
        uint64_t segment = next_++;
        if (!open_.Open(SegmentPath(segment), &error)) {
            if (!warned_) LogUtil::LogError("the event journal cannot write: " + error);
            warned_ = true;
            return 0;
        }
        current_ = segment;
    }
    if (!open_.Append(item.ToJsonLine() + "\n", &error)) {
        if (!warned_) LogUtil::LogError("the event journal cannot write: " + error);
        warned_ = true;
        return 0;
    }
    // Counted only after the line was written; the caller owes one Settle for each nonzero segment
    // returned.
    ++outstanding_[current_];
    return current_;
}

void EventJournal::Seal() {
    if (current_ == 0) return;
    uint64_t sealed = current_;
    open_.Close();
    // Must be cleared before RemoveIfDone, which refuses to delete the open segment. This call
    // deletes a segment whose events were all settled while it was still open.
    current_ = 0;
    RemoveIfDone(sealed);
}

void EventJournal::Settle(uint64_t segment) {
    auto it = outstanding_.find(segment);
    if (segment == 0 || it == outstanding_.end()) return;
    // With two events appended and the segment sealed, the first Settle leaves 1 and the file
    // stays; the second leaves 0 and deletes it.
    if (it->second > 0) --it->second;
    RemoveIfDone(segment);
}

void EventJournal::RemoveIfDone(uint64_t segment) {
    if (segment == current_) return;
    auto it = outstanding_.find(segment);
    if (it != outstanding_.end() && it->second > 0) return;
    // The count goes before the file does, so if the deletion fails, the file remains on disk and
    // a later start finds it among the leftovers.
    if (it != outstanding_.end()) outstanding_.erase(it);
    std::string error;
    if (!Files::Remove(SegmentPath(segment), &error)) LogUtil::LogWarning(error);
}
