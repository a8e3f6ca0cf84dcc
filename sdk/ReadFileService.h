// The offline event pass: every file of the event folder is read and sent as one batch, and
// deleted once the send succeeded; files named by a write time older than the age limit are
// deleted unsent.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/time/DateTime.h"
#include "sdk/BackgroundRequest.h"
#include "sdk/EventItem.h"

class ReadFileService {
public:
    using Sender = std::function<std::shared_ptr<BackgroundRequest>(std::vector<EventItem>)>;

    // A routine (started on the SDK object) that visits the files in name order, awaiting each
    // send before the next file.
    static Routine ReadFiles(std::string applicationFolder, Sender send, int limitDay);
    // The events of one file; malformed lines are logged and skipped.
    static std::vector<EventItem> ReadEvents(const std::string& path);
    // "yyyyMMdd_HHmmss_fff" exactly, as UTC; nothing for any other text.
    static std::optional<DateTime> ParseFileTime(const std::string& stem);
};
