/*
 * Restyles one node of the phase strip from the three flags the strip's UpdateNodes passes in.
 */
#include "live/events/SurvivalEventPhaseNode.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void SurvivalEventPhaseNode::UpdateStatus(bool completed, bool isCurrentWave, bool isBossWave) {
    if (Image* background = backgroundImage.Get()) {
        background->grayscale = completed ? 1.0f : 0.0f;
        background->SetSprite(isBossWave ? bossWave : normalWave);
    }
    if (Text* number = waveIdText.Get())
        number->color = completed ? Color{kCompletedGrey, kCompletedGrey, kCompletedGrey, 1}
                                  : Color{1, 1, 1, 1};
    Transform* t = GetTransform();
    const float scale = isCurrentWave ? kCurrentScale : 1.0f;
    // The tolerance skips the tween when the node already has its target scale, so a refresh
    // starts none for unchanged nodes.
    if (std::fabs(t->LocalScale().x - scale) > 1e-4f) Tween::Scale(t, scale, 1.0f).SetUpdate(true);
}
