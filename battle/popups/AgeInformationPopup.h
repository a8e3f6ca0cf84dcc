// The bubble with an age's name and description on the evolution screen: it blocks its button
// while shown and closes on the first tap anywhere, from 0.383 s after it opened.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class Age;

class AgeInformationPopup : public CoreBehaviour {
public:
    static constexpr float kAnimationSeconds = 0.383f;

    Ref<Animator> animator;
    Ref<Button> button;
    Ref<Text> ageNameText;
    Ref<Text> ageDescriptionText;
    bool canClose = false;

    void Open(const Age& age);
    void Init(const Age& age);
    void Close();

protected:
    void Tick() override;

private:
    Routine AllowCloseLater();
    Routine DeactivateLater();
};

// A label pair: the difficulty text (timeline-age) and the tier's name.
class DifficultInfor : public CoreBehaviour {
public:
    Ref<Text> difficultText;
    Ref<Text> battleIdText;
    // One term per tier, in the order of the battle controller's tiers.
    std::vector<std::string> listDifficulties;

    void SetDifficultiesLocalize();

protected:
    void OnActivated() override { SetDifficultiesLocalize(); }
};
