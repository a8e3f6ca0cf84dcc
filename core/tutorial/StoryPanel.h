// The one-time story: pages of pictures that come in one after another on real time; a tap
// skips to the next picture, and once a page's hint shows, to the next page.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SkeletonGraphic;
class Text;

struct StoryPicture {
    float animationLength = 1;
    Ref<SkeletonGraphic> skeletonGraphic;
};

struct StoryPage {
    int32_t currentPicture = 0;
    Ref<GameObject> pageObject;
    // The hint to tap for the next page; shown after the page's last picture.
    Ref<Text> tapText;
    std::vector<StoryPicture> pictures;
};

class StoryPanel : public Behaviour {
public:
    static constexpr const char* kShowKey = "Story_Show";

    int32_t currentPage = 0;
    std::vector<StoryPage> pages;

    // "Story_Show" is 1: the story has been told on this save.
    static bool StoryShow();
    static void SetStoryShow(bool value);
    // Shows the panel and starts the story, only while it has not been told.
    void Init();

protected:
    void OnActivated() override;
    void Tick() override;
    void OnDeactivated() override;

private:
    Routine PageRoutine();
    void RestartPage();
    bool HintShowing() const;
    RoutineHandle pageRoutine_;
    bool startPending_ = false;
};
