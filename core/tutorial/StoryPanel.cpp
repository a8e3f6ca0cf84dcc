/*
 * Tells the story with one routine per page and a tap check per frame, which share currentPage and
 * the page's currentPicture. A tap moves these indices and restarts the routine, which goes on
 * from them. A tap on the last page's hint stores the story as told and hides the panel, and
 * Tutorial takes the hidden panel as the story's end.
 */
#include "core/tutorial/StoryPanel.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

bool StoryPanel::StoryShow() {
    // A missing key reads as 0, so a new save counts as not told.
    return KeyValueStore::GetInt(kShowKey, 0) == 1;
}

void StoryPanel::SetStoryShow(bool value) {
    KeyValueStore::SetInt(kShowKey, value ? 1 : 0);
}

void StoryPanel::Init() {
    if (StoryShow()) return;
    GetGameObject()->SetActive(true);
    RestartPage();
}

// The hint's own active state marks a page as complete; a page without a hint text gives false.
bool StoryPanel::HintShowing() const {
    if (currentPage < 0 || currentPage >= static_cast<int32_t>(pages.size())) return false;
    const Text* hint = pages[static_cast<size_t>(currentPage)].tapText.Get();
    return hint && hint->GetGameObject()->ActiveSelf();
}

void StoryPanel::RestartPage() {
    // Two routines at once would both advance the same currentPicture.
    if (pageRoutine_.IsRunning()) StopRoutine(pageRoutine_);
    // Shown while the scene is being activated, the story starts with the panel's enable.
    if (!IsActiveAndEnabled()) {
        startPending_ = true;
        return;
    }
    pageRoutine_ = StartRoutine(PageRoutine());
}

void StoryPanel::OnActivated() {
    // Only a start that was put off runs here; an ordinary activation does nothing.
    if (!startPending_) return;
    startPending_ = false;
    pageRoutine_ = StartRoutine(PageRoutine());
}

// With three pictures and currentPicture at 1, a restart brings in pictures 1 and 2, each for its
// animationLength, and then the hint.
Routine StoryPanel::PageRoutine() {
    if (currentPage < 0 || currentPage >= static_cast<int32_t>(pages.size())) co_return;
    StoryPage& page = pages[static_cast<size_t>(currentPage)];
    if (GameObject* o = page.pageObject.Get()) o->SetActive(true);
    while (page.currentPicture < static_cast<int32_t>(page.pictures.size())) {
        StoryPicture& picture = page.pictures[static_cast<size_t>(page.currentPicture)];
        if (SkeletonGraphic* g = picture.skeletonGraphic.Get()) {
            g->GetGameObject()->SetActive(true);
            g->freeze = false;
        }
        co_await WaitForSecondsRealtime(picture.animationLength);
        // Advanced after the wait, so a tap during it finds the picture that is still coming in.
        ++page.currentPicture;
    }
    if (Text* hint = page.tapText.Get()) hint->GetGameObject()->SetActive(true);
}

void StoryPanel::Tick() {
    if (StoryShow() || !Input::PointerDown()) return;
    if (currentPage < 0 || currentPage >= static_cast<int32_t>(pages.size())) return;
    StoryPage& page = pages[static_cast<size_t>(currentPage)];
    if (HintShowing()) {
        if (GameObject* o = page.pageObject.Get()) o->SetActive(false);
        if (currentPage + 1 >= static_cast<int32_t>(pages.size())) {
            SetStoryShow(true);
            GetGameObject()->SetActive(false);
            return;
        }
        ++currentPage;
    } else {
        // Skips the picture that is coming in: it shows at once and the next one starts.
        if (page.currentPicture < static_cast<int32_t>(page.pictures.size())) {
            StoryPicture& picture = page.pictures[static_cast<size_t>(page.currentPicture)];
            if (SkeletonGraphic* g = picture.skeletonGraphic.Get()) {
                g->GetGameObject()->SetActive(true);
                g->freeze = false;
            }
        }
        // Skipping the last of three pictures turns 2 into 3, so the restarted routine goes
        // straight to the hint.
        ++page.currentPicture;
    }
    RestartPage();
}

void StoryPanel::OnDeactivated() {
    if (pageRoutine_.IsRunning()) StopRoutine(pageRoutine_);
    pageRoutine_.Reset();
}
