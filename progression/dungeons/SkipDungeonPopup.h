// The sweep confirmation: after a rewarded ad, the chapter's rewards without a fight, paid
// with a key, or with an ad entry when no key is left.
#pragma once

#include <cstdint>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class Dungeon;

class SkipDungeonPopup : public BigPopup {
public:
    // Where the reward icons start.
    Ref<Button> confirmButton;
    Dungeon* dungeon = nullptr;
    int32_t chapterIndex = 0;

    void Init(Dungeon* value, int32_t chapter);
    void OnConfirm();
    // The sweep itself, run when the ad closes.
    void Sweep();

protected:
    void OnCreated() override;
};
