// The lose popup of a dungeon run; closing it reloads the game. The key is kept.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class DungeonLosePopup : public BigPopup {
public:
    Ref<Button> closeButton;

    void Close() override;

protected:
    void OnCreated() override;

private:
    bool reloading_ = false;
};
