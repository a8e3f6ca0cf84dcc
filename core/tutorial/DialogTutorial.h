// One dialog step: the character comes in, then the words are written out one character at a
// time on real time; a tap once they are complete raises `completeEvent`.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

class DialogTutorial : public CoreBehaviour, public IPointerClickHandler {
public:
    static constexpr float kIdleAfterSeconds = 1.0f;
    static constexpr float kWriteAfterSeconds = 0.6f;
    static constexpr float kCharacterSeconds = 0.015f;

    // The words are complete: a tap continues.
    bool canCloseDialog = false;
    std::string dialogLocalizedString;
    // The speech box and the tap hint.
    Ref<GameObject> dialogObject;
    Ref<GameObject> tapObject;
    // The talking character ("start" once, then "idle").
    Ref<SkeletonGraphic> characterSkeletonGraphic;
    Ref<Text> dialogContentText;
    Action<> completeEvent;

    // The character now, the words 0.6 s later (all on real time).
    void ShowDialog();
    // Starts the writer unless one runs.
    void StartTextWritingEffect();
    void StopTextWritingEffect();
    bool Writing() const { return writer_.IsRunning(); }

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnCreated() override;

private:
    Routine WriteText();
    RoutineHandle writer_;
};
