#include "core/widgets/TweenScaleObjects.h"

#include "engine/core/GameObject.h"

void TweenScaleObjects::OnActivated() {
    pending_.clear();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].Get();
        if (!o) continue;
        o->SetActive(false);
        Ref<GameObject> ref(o);
        pending_.push_back(Tween::DelayedCall(static_cast<float>(i) * kStepSeconds, [ref] {
            if (GameObject* live = ref.Get()) live->SetActive(true);
        }));
    }
}

void TweenScaleObjects::OnDeactivated() {
    // A group hidden before its objects all appeared starts over the next time it is shown.
    for (Tween& t : pending_) t.Kill();
    pending_.clear();
}
