// Scrolls the texture of the image on its object, endlessly, on game time: a background that
// drifts while the game runs and stands still while it is paused.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"

class LoopImage : public CoreBehaviour {
public:
    // Texture widths per ten seconds of game time.
    float speed = 1;
    bool moveX = true;
    bool moveY = false;
    float offsetX = 0;
    float offsetY = 0;

    // The material the scrolling writes to: the image's own copy, null before the first frame
    // or without an image.
    Material* GetMaterial() const;

protected:
    void OnStarted() override;
    void Tick() override;

private:
    Ref<Image> image_;
};
