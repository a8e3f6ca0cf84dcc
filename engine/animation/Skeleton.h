// The skeletal-animation stand-in: named animations with lengths, looping or not, and named
// events at given times, played on tracks of an animation state. The body is drawn by a sprite
// whose pose (a lunge, a bob, a tilt) follows the animation that plays, so a fight can be watched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

class SpriteRenderer;
class Transform;

struct SkeletonEvent {
    std::string name;
    // Seconds from the start of the animation at time scale 1.
    float time = 0;
};

// How the stand-in shows an animation on the body sprite.
enum class SkeletonPose { Rest, Bob, Lunge, Tilt, Hop };

struct SkeletonAnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<SkeletonEvent> events;
    SkeletonPose pose = SkeletonPose::Rest;
};

// A skeleton's animations and skins: content, shared by every copy of a template.
class SkeletonData {
public:
    std::vector<SkeletonAnimationClip> animations;
    std::vector<std::string> skins;

    const SkeletonAnimationClip* FindAnimation(const std::string& name) const;
    bool HasSkin(const std::string& name) const;
    // Reads a pose name ("rest", "bob", "lunge", "tilt", "hop"); unknown names rest.
    static SkeletonPose PoseFromName(const std::string& name);
};

// One animation playing on one track.
class TrackEntry {
public:
    const SkeletonAnimationClip* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    float timeScale = 1;
    // Seconds played, already multiplied by the time scales.
    float trackTime = 0;
    // Where in the animation the entry is (within the current loop).
    float localTime = 0;
    // Nothing of the animation (or of its current loop) has been played yet.
    bool fresh = true;
    // Once a non-looping animation has reached its end it holds its last frame.
    bool complete = false;

    const std::string& AnimationName() const;
    float AnimationEnd() const { return animation ? animation->duration : 0; }
    // Where in the animation the entry is now (wrapped for a looping one).
    float AnimationTime() const;
};

// The tracks of one skeleton. Event and completion callbacks run inside Update, on the main
// thread; a callback may start another animation, which then replaces the entry at once.
class AnimationState {
public:
    AnimationState() = default;
    // A copy (a template instantiated) plays nothing and has no subscribers.
    AnimationState(const AnimationState& other) : timeScale(other.timeScale) {}
    AnimationState& operator=(const AnimationState& other) {
        timeScale = other.timeScale;
        return *this;
    }

    float timeScale = 1;
    Action<TrackEntry*, const SkeletonEvent&> onEvent;
    Action<TrackEntry*> onComplete;

    // Replaces what plays on the track; null (with a logged error) for an unknown name.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int trackIndex) const;
    void ClearTracks();
    // Advances every track by `deltaTime` seconds times the state's and the entry's scales,
    // raising the events passed and the completions reached, in time order.
    void Update(float deltaTime);

    void SetData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const SkeletonData* Data() const { return data_.get(); }

private:
    void AdvanceEntry(const std::shared_ptr<TrackEntry>& entry, float delta);
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
};

// The component on a fighter: its skeleton data, animation state, skin and the body sprite
// that shows the pose.
class SkeletonAnimation : public Behaviour {
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& other);

    std::shared_ptr<const SkeletonData> skeletonData;
    AnimationState state;
    std::string initialAnimation = "idle";
    bool initialLoop = true;
    // The body: its local position and rotation are moved by the pose, from its rest values.
    Ref<Transform> poseTarget;
    Vector3 poseRestPosition{};
    // How far a lunge reaches and a bob or hop rises, in world units at scale 1.
    float poseReach = 0.15f;
    // Mirrors the skeleton (and so the pose and the body sprite) to face left.
    bool flipX = false;
    // Bounds of the drawn body at scale 1.
    Vector2 bounds{1, 1};
    // When set, a skin is a look: the body sprite shows prefix + skin name.
    std::string skinSpritePrefix;

    AnimationState& AnimationStateRef() { return state; }
    const std::string& Skin() const { return skin_; }
    // False (with a logged error) when the skeleton has no skin of that name.
    bool SetSkin(const std::string& name);
    // Stops every track and puts the body back in its rest pose.
    void SetToSetupPose();
    // The pose offset the body has now (for tests and the window).
    Vector3 PoseOffset() const { return poseOffset_; }
    float PoseRotation() const { return poseRotation_; }

    // Steps the state by `deltaTime` and moves the body; Tick calls it with the game's delta.
    void Advance(float deltaTime);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    void ApplyPose();
    // The body `poseTarget` gives, looked for through the reference again only when it was
    // given another body or an object has ended since (none can have gone before).
    Transform* Body();
    SpriteRenderer* PoseSprite(Transform* body);
    std::string skin_;
    Vector3 poseOffset_{};
    float poseRotation_ = 0;
    // The body's sprite, looked up once per body rather than every frame (not copied: a copy
    // has its own body).
    Ref<SpriteRenderer> poseSprite_;
    const Transform* poseSpriteOf_ = nullptr;
    // What Body and PoseSprite found, and the count of ended objects then.
    Transform* bodyNow_ = nullptr;
    const void* bodyIdentity_ = nullptr;
    uint64_t bodyEndedAt_ = 0;
    SpriteRenderer* spriteNow_ = nullptr;
    uint64_t spriteEndedAt_ = 0;
};
