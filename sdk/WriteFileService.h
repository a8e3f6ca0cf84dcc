// Writes a page of events that could not be uploaded to the offline event folder
// ("EventData" under the data folder): one JSON line per event, appended with one write to the
// file named by the UTC time of the write ("20261220_133131_512.jsonl"). The folder is kept
// within its caps (file count and bytes): the oldest files go first, with a warning.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"
#include "sdk/EventItem.h"

class WriteFileService {
public:
    // The file being written; empty after a successful write.
    static inline std::string currentFilePath;

    // False (and nothing written) for an empty page or a folder that cannot be written.
    static bool WriteFileSync(const std::string& applicationFolder,
                              const std::vector<EventItem>& items);
    // The background flush's writer: the same write (the files are local and small, so it is
    // done at once on the main thread), its own error text.
    static bool WriteFile(const std::string& applicationFolder,
                          const std::vector<EventItem>& items);

    static std::string FileNameFor(const DateTime& utc);
    // Drops the oldest files (by modification time) until the folder is within its caps.
    static void EnforceCaps(const std::filesystem::path& eventFolder);

private:
    static bool Write(const std::string& applicationFolder, const std::vector<EventItem>& items,
                      const char* errorText);
};
