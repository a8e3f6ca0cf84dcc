/*
 * Plays a skeletal animation and shows the chosen skin as a sprite on the Image of the same
 * object. The public data pointer can be swapped at any time, so the methods that start an
 * animation first hand it to the animation state. Each frame Tick picks the clock and Advance
 * steps the state.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

// Fields are listed by hand, so one added to the class must be added here too, or the copy starts
// with its default.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& other)
    : Behaviour(other),
      skeletonData(other.skeletonData),
      state(other.state),
      startingAnimation(other.startingAnimation),
      startingLoop(other.startingLoop),
      initialSkinName(other.initialSkinName),
      unscaledTime(other.unscaledTime),
      freeze(other.freeze),
      skinSpritePrefix(other.skinSpritePrefix),
      skin_(other.skin_) {}

TrackEntry* SkeletonGraphic::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    state.SetData(skeletonData);
    return state.SetAnimation(trackIndex, name, loop);
}

std::string SkeletonGraphic::CurrentAnimationName(int trackIndex) const {
    const TrackEntry* entry = state.GetCurrent(trackIndex);
    return entry ? entry->AnimationName() : std::string();
}

bool SkeletonGraphic::SetSkin(const std::string& name) {
    if (!skeletonData || !skeletonData->HasSkin(name)) {
        Log::Error("skeleton graphic '{}' has no skin '{}'",
                   GetGameObject() ? GetGameObject()->Name() : "", name);
        return false;
    }
    skin_ = name;
    ShowSkin();
    return true;
}

void SkeletonGraphic::SetToSetupPose() {
    state.ClearTracks();
}

void SkeletonGraphic::Initialize(bool overwrite) {
    state.SetData(skeletonData);
    if (overwrite) state.ClearTracks();
    // An initial skin that is empty or unknown leaves no skin selected and the Image untouched.
    skin_.clear();
    if (!initialSkinName.empty() && skeletonData && skeletonData->HasSkin(initialSkinName)) {
        skin_ = initialSkinName;
        ShowSkin();
    }
    // An unknown name is skipped, and a track 0 that still plays, possible when `overwrite` is
    // false, is kept.
    if (!state.GetCurrent(0) && !startingAnimation.empty() && skeletonData &&
        skeletonData->FindAnimation(startingAnimation))
        state.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Advance(float deltaTime) {
    if (!freeze) state.Update(deltaTime);
}

void SkeletonGraphic::OnCreated() {
    state.SetData(skeletonData);
}

void SkeletonGraphic::OnActivated() {
    // A state that already has data keeps its tracks and skin when the object is activated again.
    if (!state.Data()) Initialize(false);
}

void SkeletonGraphic::Tick() {
    Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void SkeletonGraphic::ShowSkin() {
    if (skinSpritePrefix.empty() || skin_.empty()) return;
    if (auto* image = GetComponent<Image>()) image->SetSprite(skinSpritePrefix + skin_);
}
