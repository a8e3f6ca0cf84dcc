/*
 * Remembers the bar's first position and scale once, puts them back at each enable, then runs a
 * rise and a punch of equal length; the punch's end returns the object to the pool.
 */
#include "core/ui/FloatingText.h"

#include "engine/core/GameObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tween.h"

void FloatingText::CacheInitialState() {
    if (initialStateCached) return;
    RectTransform* b = bar.Get();
    if (!b) return;
    initialAnchoredPosition = b->AnchoredPosition();
    initialScale = b->GetTransform()->LocalScale();
    initialStateCached = true;
}

void FloatingText::OnCreated() {
    CacheInitialState();
}

void FloatingText::OnActivated() {
    CacheInitialState();
    RectTransform* b = bar.Get();
    if (!b) return;
    Transform* t = b->GetTransform();
    // Killed before the reset, so that a tween left on this transform cannot overwrite the
    // restored values.
    Tween::KillOf(t);
    b->SetAnchoredPosition(initialAnchoredPosition);
    t->SetLocalScale(initialScale);
    Tween::AnchorPosY(b, kRiseToY, duration).SetUpdate(true);
    Ref<GameObject> self(GetGameObject());
    Tween::PunchScale(t, {0.2f, 0.2f, 0.2f}, duration, 2, 1).SetUpdate(true).OnComplete([self] {
        GameObject* o = self.Get();
        if (o && o->ActiveInHierarchy()) ObjectPool::Despawn(o);
    });
}

void FloatingText::OnDeactivated() {
    if (RectTransform* b = bar.Get()) Tween::KillOf(b->GetTransform());
}
