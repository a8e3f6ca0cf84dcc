// The queue's ways out: the background flush (upload page by page, offline files for pages
// that fail, the queue again for pages that cannot be written), the pause writer, the page and
// saved-login uploads, and the start-up pass that turns an earlier run's journal into offline
// event files.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "sdk/BackgroundRequest.h"
#include "sdk/EventQueue.h"
#include "sdk/LoginInfo.h"

class TovraBehaviour;

class EventBackgroundService {
public:
    // A routine on `instance`: drains what the queue holds now and uploads or writes it.
    // `result` becomes true when a page was uploaded or the queue was empty. Pages that could
    // neither be uploaded nor written go back to the queue; so do the drained events of a
    // flush that fails part-way (logged).
    static Routine SendOrSaveEventQueueToFile(TovraBehaviour* instance, bool onlySaveFile,
                                              std::shared_ptr<bool> result);
    // Writes the whole queue to offline files at once; pages that fail go back to the queue.
    // True only when the queue was empty.
    static bool SaveEventQueueToFileSync(TovraBehaviour* instance);
    static std::shared_ptr<BackgroundRequest> SendEventBatchBackgroundThread(
        TovraBehaviour* instance, const std::vector<EventItem>& batch);
    // Counts as sent on 2xx and on a real 500 from the service (the record broke it).
    static std::shared_ptr<BackgroundRequest> SendLoginBackGround(TovraBehaviour* instance,
                                                                  const LoginInfo& loginData);
    // Each leftover journal segment becomes an offline event file (install channel added) and
    // is then deleted; one that cannot be written stays for the next start.
    static void RecoverJournal(TovraBehaviour* instance,
                               const std::vector<std::filesystem::path>& segments);

    // Splits into consecutive pages of `pageSize` in batch order.
    static std::vector<std::vector<QueuedEvent>> Pages(std::vector<QueuedEvent> batch,
                                                       int32_t pageSize);
};
