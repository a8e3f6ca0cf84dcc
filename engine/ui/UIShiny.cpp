/*
 * Fades an overlay image up and back with a two-loop yoyo tween, whose kill callback hides the
 * overlay again.
 */
#include "engine/ui/UIShiny.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void UIShiny::Play(float duration) {
    Image* overlay = shine.Get();
    if (!overlay) return;
    // Comes before the overlay is shown, since the old tween's callback deactivates it.
    tween_.Kill();
    overlay->GetGameObject()->SetActive(true);
    Color c = overlay->color;
    c.a = 0;
    overlay->color = c;
    Ref<Image> live(overlay);
    tween_ = Tween::Fade(overlay, kPeakAlpha, duration / 2)
                 .SetLoops(2, LoopType::Yoyo)
                 .SetUpdate(true)
                 .OnKill([live] {
                     if (Image* o = live.Get()) o->GetGameObject()->SetActive(false);
                 });
}
