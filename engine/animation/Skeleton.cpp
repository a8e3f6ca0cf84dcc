/*
 * Plays named clips on numbered tracks, raises their events and completions, and moves a body
 * transform to suggest the motion of track 0. SetAnimation puts an entry on a track, Update
 * advances the entries, and Advance then poses the body from whatever entry is current after the
 * callbacks. Callbacks may replace or clear tracks in the middle of an update, so entries are held
 * by shared pointers while they advance. Entries point at clips inside the skeleton data, which
 * must stay in place while they play.
 */
#include "engine/animation/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// AnimationName returns a reference, so the name for an entry without a clip has to outlive the
// call.
const std::string kNoName;
constexpr float kPi = 3.14159265358979f;
}  // namespace

const SkeletonAnimationClip* SkeletonData::FindAnimation(const std::string& name) const {
    for (auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

bool SkeletonData::HasSkin(const std::string& name) const {
    return std::find(skins.begin(), skins.end(), name) != skins.end();
}

SkeletonPose SkeletonData::PoseFromName(const std::string& name) {
    if (name == "bob") return SkeletonPose::Bob;
    if (name == "lunge") return SkeletonPose::Lunge;
    if (name == "tilt") return SkeletonPose::Tilt;
    if (name == "hop") return SkeletonPose::Hop;
    // An unknown name gives Rest, which leaves the body at its rest position.
    return SkeletonPose::Rest;
}

const std::string& TrackEntry::AnimationName() const {
    return animation ? animation->name : kNoName;
}

float TrackEntry::AnimationTime() const {
    return localTime;
}

// A negative track or an unknown name returns null and leaves what is playing untouched. The
// returned pointer is owned by the track, so do not keep it past the next change to that track.
TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& name, bool loop) {
    if (trackIndex < 0) return nullptr;
    const SkeletonAnimationClip* clip = data_ ? data_->FindAnimation(name) : nullptr;
    if (!clip) {
        Log::Error("skeleton has no animation '{}'", name);
        return nullptr;
    }
    // Tracks may be filled out of order: using track 2 first leaves 0 and 1 as null entries, which
    // readers have to expect.
    if (tracks_.size() <= static_cast<size_t>(trackIndex)) tracks_.resize(trackIndex + 1);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = clip;
    entry->trackIndex = trackIndex;
    entry->loop = loop;
    tracks_[trackIndex] = entry;
    // Events placed at the very start happen as the animation starts, in the next update.
    return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[trackIndex].get();
}

void AnimationState::ClearTracks() {
    tracks_.clear();
}

void AnimationState::Update(float deltaTime) {
    if (deltaTime <= 0 || timeScale <= 0) return;
    // Callbacks may replace entries: walk a snapshot and skip those replaced meanwhile. Most
    // skeletons play on one track, whose snapshot needs no list.
    if (tracks_.size() == 1) {
        // This copy keeps the entry alive if a callback replaces it while it advances.
        std::shared_ptr<TrackEntry> only = tracks_[0];
        // Both time scales multiply the step: 0.02 s at 2 and 0.5 stays 0.02 s. A negative entry
        // scale counts as 0 and holds the entry still.
        if (only) AdvanceEntry(only, deltaTime * timeScale * std::max(0.0f, only->timeScale));
        return;
    }
    std::vector<std::shared_ptr<TrackEntry>> snapshot = tracks_;
    for (auto& entry : snapshot) {
        if (!entry) continue;
        AdvanceEntry(entry, deltaTime * timeScale * std::max(0.0f, entry->timeScale));
    }
}

void AnimationState::AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float delta) {
    auto stillCurrent = [&] {
        // The size is checked first because a callback may have cleared the track list.
        return static_cast<size_t>(entry->trackIndex) < tracks_.size() &&
               tracks_[entry->trackIndex] == entry;
    };
    if (entry->complete || delta <= 0 || !entry->animation) return;
    const float end = entry->animation->duration;
    if (end <= 0) {
        // An animation of no length completes as soon as it plays.
        entry->complete = !entry->loop;
        if (!onComplete.Empty()) onComplete.Invoke(entry.get());
        return;
    }
    float remaining = delta;
    // A long step over a short loop passes several ends; a bound keeps a huge step finite.
    for (int loops = 0; remaining > 0 && loops < 1000; ++loops) {
        // For a looping 1 s clip at 0.9 s, a step of 0.3 s first covers 0.9 to 1.0 and completes
        // the lap, then covers 0 to 0.2. Here trackTime grows by the full 0.3 s while localTime
        // ends at 0.2 s.
        const float from = entry->localTime;
        const float to = std::min(end, from + remaining);
        remaining -= to - from;
        entry->trackTime += to - from;
        entry->localTime = to;
        for (auto& e : entry->animation->events) {
            // Events at the very start fire once the animation (or a new loop) begins.
            bool after = entry->fresh ? e.time >= from : e.time > from;
            // The window excludes its start and includes its end, so an event exactly where one
            // step ends fires in that step and not again in the next.
            if (after && e.time <= to) {
                if (!onEvent.Empty()) onEvent.Invoke(entry.get(), e);
                if (!stillCurrent()) return;
            }
        }
        entry->fresh = false;
        if (to < end) return;
        if (!entry->loop) {
            entry->complete = true;
            if (!onComplete.Empty()) onComplete.Invoke(entry.get());
            return;
        }
        if (!onComplete.Empty()) onComplete.Invoke(entry.get());
        // Without this check a replaced entry would go on into another lap and raise its events.
        if (!stillCurrent()) return;
        entry->localTime = 0;
        entry->fresh = true;
    }
}

// The resolved body and sprite pointers are not copied, so the copy finds its own through its
// poseTarget. A new field has to be listed here to be carried over.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : Behaviour(other),
      skeletonData(other.skeletonData),
      state(other.state),
      initialAnimation(other.initialAnimation),
      initialLoop(other.initialLoop),
      poseTarget(other.poseTarget),
      poseRestPosition(other.poseRestPosition),
      poseReach(other.poseReach),
      flipX(other.flipX),
      bounds(other.bounds),
      skinSpritePrefix(other.skinSpritePrefix),
      skin_(other.skin_) {}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!skeletonData || !skeletonData->HasSkin(name)) {
        Log::Error("skeleton has no skin '{}'", name);
        return false;
    }
    skin_ = name;
    // With the prefix "a/" the skin "red" shows the sprite "a/red".
    if (!skinSpritePrefix.empty())
        if (SpriteRenderer* sprite = PoseSprite(poseTarget.Get()))
            sprite->sprite = skinSpritePrefix + name;
    return true;
}

void SkeletonAnimation::SetToSetupPose() {
    // Tracks go first, because ApplyPose would otherwise pose the body from track 0 again.
    state.ClearTracks();
    poseOffset_ = {};
    poseRotation_ = 0;
    ApplyPose();
}

void SkeletonAnimation::OnCreated() {
    state.SetData(skeletonData);
}

void SkeletonAnimation::OnActivated() {
    // Set again here in case skeletonData was assigned after creation. An animation already on
    // track 0 is kept, and a missing initial one is passed over without the error SetAnimation
    // would log.
    state.SetData(skeletonData);
    if (!state.GetCurrent(0) && !initialAnimation.empty() && skeletonData &&
        skeletonData->FindAnimation(initialAnimation))
        state.SetAnimation(0, initialAnimation, initialLoop);
}

void SkeletonAnimation::Tick() {
    Advance(Time::DeltaTime());
}

void SkeletonAnimation::Advance(float deltaTime) {
    state.Update(deltaTime);
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    // The pose is worked out afresh from the rest position on each call, so repeated calls do not
    // add up.
    poseOffset_ = {};
    poseRotation_ = 0;
    if (TrackEntry* entry = state.GetCurrent(0); entry && entry->animation) {
        const float end = entry->AnimationEnd();
        const float t = entry->AnimationTime();
        const float phase = end > 0 ? t / end : 0;
        switch (entry->animation->pose) {
            case SkeletonPose::Bob:
                // The absolute sine gives two bounces per clip, each peaking at half of poseReach,
                // at phases 0.25 and 0.75.
                poseOffset_.y = poseReach * 0.5f * std::fabs(std::sin(phase * 2 * kPi));
                break;
            case SkeletonPose::Lunge: {
                // Forward until the first strike, then back: the lunge peaks at the hit.
                float hit = entry->animation->events.empty() ? end * 0.5f
                                                             : entry->animation->events[0].time;
                // In a 1 s clip with the strike at 0.4 s, f is 0.5 at 0.2 s, 1 at 0.4 s and 0.5
                // again at 0.7 s. A strike at 0 skips the division and starts at full reach.
                float f = 0;
                if (hit > 0 && t <= hit)
                    f = t / hit;
                else if (end > hit)
                    f = std::max(0.0f, 1 - (t - hit) / (end - hit));
                poseOffset_.x = poseReach * f;
                break;
            }
            case SkeletonPose::Tilt:
                poseRotation_ = 20;
                break;
            case SkeletonPose::Hop:
                // One arc per clip, highest at the middle and back on the ground at the end.
                poseOffset_.y = poseReach * std::sin(std::min(phase, 1.0f) * kPi);
                break;
            case SkeletonPose::Rest:
                break;
        }
    }
    // Mirrors the offset and rotation but not poseRestPosition, so the body turns around in place.
    if (flipX) {
        poseOffset_.x = -poseOffset_.x;
        poseRotation_ = -poseRotation_;
    }
    if (Transform* body = Body()) {
        body->SetLocalPosition(poseRestPosition + poseOffset_);
        body->SetLocalRotation(poseRotation_);
        if (SpriteRenderer* sprite = PoseSprite(body)) sprite->flipX = flipX;
    }
}

Transform* SkeletonAnimation::Body() {
    // The resolved pointer is reused until the ended-object count or the target's identity
    // changes, which spares a lookup in each pose.
    if (bodyEndedAt_ != Object::EndedCount() || bodyIdentity_ != poseTarget.Identity()) {
        bodyNow_ = poseTarget.Get();
        bodyIdentity_ = poseTarget.Identity();
        bodyEndedAt_ = Object::EndedCount();
    }
    return bodyNow_;
}

SpriteRenderer* SkeletonAnimation::PoseSprite(Transform* body) {
    if (!body) return nullptr;
    // The count is compared as well as the address, since a new body could be given the address of
    // one that has ended. A missing renderer is not remembered, so one added later is found on the
    // next call.
    if (spriteNow_ && poseSpriteOf_ == body && spriteEndedAt_ == Object::EndedCount())
        return spriteNow_;
    SpriteRenderer* sprite = poseSprite_.Get();
    if (!sprite || poseSpriteOf_ != body) {
        sprite = body->GetGameObject()->GetComponent<SpriteRenderer>();
        poseSprite_.Reset(sprite);
        poseSpriteOf_ = body;
    }
    spriteNow_ = sprite;
    spriteEndedAt_ = Object::EndedCount();
    return sprite;
}
