// The flush, the pause writer, the two uploads and the journal recovery.
#include "sdk/EventBackgroundService.h"

#include <cmath>

#include "engine/files/Files.h"
#include "engine/net/NetworkReachability.h"
#include "sdk/Constants.h"
#include "sdk/DomainHelper.h"
#include "sdk/LogUtil.h"
#include "sdk/ReadFileService.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"
#include "sdk/WriteFileService.h"

namespace {
// Copies the items rather than moving them, because the page must stay whole for the Settle or
// PutBack that follows.
std::vector<EventItem> Items(const std::vector<QueuedEvent>& page) {
    std::vector<EventItem> items;
    items.reserve(page.size());
    for (const QueuedEvent& e : page) items.push_back(e.item);
    return items;
}

// Call this only once the page is uploaded or written to the offline folder: until then the
// journal holds the only copy on disk. Each event settles its own segment, so a page may mix
// several.
void Settle(const std::vector<QueuedEvent>& page) {
    for (const QueuedEvent& e : page) TovraBehaviour::eventJournal.Settle(e.segment);
}

// Each event keeps its segment number and stays unsettled, so its journal segment still covers it
// while it waits in the queue again.
void PutBack(const std::vector<QueuedEvent>& page) {
    for (const QueuedEvent& e : page) TovraBehaviour::requestQueue.Enqueue(e);
}

std::vector<QueuedEvent> Drain(TovraBehaviour* instance) {
    // Events logged from here on go to a new segment, so this one can go once all is settled.
    TovraBehaviour::eventJournal.Seal();
    std::vector<QueuedEvent> batch;
    // The count is taken once, so events logged during the loop wait for the next flush instead of
    // prolonging this one.
    size_t count = TovraBehaviour::requestQueue.Count();
    for (size_t i = 0; i < count; ++i) {
        QueuedEvent e;
        if (TovraBehaviour::requestQueue.TryDequeue(e)) instance->AddToBatch(batch, std::move(e));
    }
    return batch;
}
}  // namespace

std::vector<std::vector<QueuedEvent>> EventBackgroundService::Pages(std::vector<QueuedEvent> batch,
                                                                    int32_t pageSize) {
    // A page size of 0 would never advance the loop, so it is raised to 1. With size 10, a batch
    // of 25 gives pages of 10, 10 and 5.
    size_t size = static_cast<size_t>(std::max(pageSize, 1));
    std::vector<std::vector<QueuedEvent>> pages;
    for (size_t start = 0; start < batch.size(); start += size) {
        size_t end = std::min(batch.size(), start + size);
        pages.emplace_back(std::make_move_iterator(batch.begin() + start),
                           std::make_move_iterator(batch.begin() + end));
    }
    return pages;
}

// A coroutine that handles one page at a time: upload, wait for the reply, then settle it, or
// write it to a file. The result is shared because it is filled in across suspensions; it ends
// true when the queue was empty or at least one page was uploaded. The instance must outlive the
// whole run.
Routine EventBackgroundService::SendOrSaveEventQueueToFile(TovraBehaviour* instance,
                                                           bool onlySaveFile,
                                                           std::shared_ptr<bool> result) {
    *result = false;
    if (TovraBehaviour::requestQueue.Count() < 1) {
        *result = true;
        co_return;
    }
    std::vector<std::vector<QueuedEvent>> pages = Pages(Drain(instance), Constants::LogBatchSize);
    const std::string folder = instance->GetApplicationFolder();
    size_t next = 0;
    bool failed = false;
    while (next < pages.size() && !failed) {
        std::vector<QueuedEvent>& page = pages[next];
        std::shared_ptr<BackgroundRequest> sent;
        try {
            if (TovraBehaviour::flushPageHookForTests) TovraBehaviour::flushPageHookForTests();
            if (!onlySaveFile) sent = instance->SendEventBatchBackgroundThread(Items(page));
        } catch (const std::exception& e) {
            LogUtil::LogError(std::string("the event upload failed: ") + e.what());
            // The page counter is not advanced, so this page is among those put back after the
            // loop.
            failed = true;
            continue;
        }
        // Empty when only files are wanted. A request refused before sending is already done, so
        // the wait ends and the page goes to a file.
        if (sent) {
            auto replied = WaitUntil([sent] { return sent->done; });
            co_await replied;
        }
        try {
            if (sent && sent->ok) {
                *result = true;
                Settle(page);
            } else {
                // After one failed upload the remaining pages skip the network: if page 2 of 5
                // fails, page 1 was uploaded and 2 to 5 go to files, without waiting for a reply
                // each time.
                onlySaveFile = true;
                if (WriteFileService::WriteFile(folder, Items(page)))
                    Settle(page);
                else
                    PutBack(page);
            }
            // Advanced only after the page was handled, so an exception above leaves the counter
            // on this page for the loop at the end.
            ++next;
        } catch (const std::exception& e) {
            LogUtil::LogError(std::string("the event upload failed: ") + e.what());
            failed = true;
        }
    }
    // What a failure left unhandled waits in the queue for the next cycle.
    for (; next < pages.size(); ++next) PutBack(pages[next]);
}

// Does the file half of the flush without suspending, so it is finished when it returns. True
// means only that there was nothing to write.
bool EventBackgroundService::SaveEventQueueToFileSync(TovraBehaviour* instance) {
    try {
        if (TovraBehaviour::requestQueue.Count() < 1) return true;
        std::vector<std::vector<QueuedEvent>> pages =
            Pages(Drain(instance), Constants::LogBatchSize);
        for (const std::vector<QueuedEvent>& page : pages) {
            if (WriteFileService::WriteFileSync(instance->GetApplicationFolder(), Items(page)))
                Settle(page);
            else
                PutBack(page);
        }
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("writing the event queue failed: ") + e.what());
    }
    return false;
}

// A batch that is empty, has no reachable service or no logged-in user gets a finished, failed
// result with status 0. The flush then treats it like a failed upload and writes the page to a
// file.
std::shared_ptr<BackgroundRequest> EventBackgroundService::SendEventBatchBackgroundThread(
    TovraBehaviour* instance, const std::vector<EventItem>& batch) {
    const std::string url = DomainHelper::GetLogEventUrl();
    // Reachability of the events' own address: a loopback service is reachable even on a
    // machine without any other interface.
    if (batch.empty() || !NetworkReachability::IsReachable(url) || !instance->IsLoggedIn())
        return BackgroundRequest::Finished(false, 0);
    RequestInfo request(url, "POST");
    request.SetBodyRaw(EventItem::EncodeBatch(batch));
    request.SetMessagePackContentType();
    return instance->SendRequestAsync(std::move(request), nullptr, true);
}

std::shared_ptr<BackgroundRequest> EventBackgroundService::SendLoginBackGround(
    TovraBehaviour* instance, const LoginInfo& loginData) {
    RequestInfo request(DomainHelper::GetLoginUrl(), "POST");
    instance->GetRequestResolver().Resolve(request, loginData);
    // The predicate is true for a success and also for status 500, but false for a 401 or 502.
    return instance->SendRequestAsync(std::move(request), nullptr, false,
                                      [](bool ok, int32_t status) { return ok || status == 500; });
}

// Moves what earlier journal segments hold into the offline folder, one segment at a time, so that
// one failed write does not hold up the rest.
void EventBackgroundService::RecoverJournal(TovraBehaviour* instance,
                                            const std::vector<std::filesystem::path>& segments) {
    for (const std::filesystem::path& segment : segments) {
        std::vector<EventItem> events = ReadFileService::ReadEvents(segment.string());
        std::vector<QueuedEvent> batch;
        // The segment number 0 is a filler: Items drops it, and these events are never settled,
        // since the file itself is removed below.
        for (EventItem& item : events) instance->AddToBatch(batch, {std::move(item), 0});
        // A segment that yields no events skips the write and goes straight to removal.
        if (!batch.empty() &&
            !WriteFileService::WriteFileSync(instance->GetApplicationFolder(), Items(batch))) {
            LogUtil::LogWarning("the event journal " + segment.string() +
                                " stays until it can be written to the offline folder");
            continue;
        }
        // Removal comes after the write, so a stop between the two can repeat events at the next
        // recovery but not lose them.
        Files::Remove(segment);
    }
}
