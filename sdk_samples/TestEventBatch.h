// An event batch after a clean start: its first frame wipes the key-value store it runs on
// (the samples' own "sdk-samples.db", never the game's save); its buttons log in and send a
// level's start and win.
#pragma once

#include "engine/core/Component.h"

class TestEventBatch : public Behaviour {
public:
    void Login();
    void SendEvent();

protected:
    void OnStarted() override;
};
