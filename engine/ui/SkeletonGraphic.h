// A skeletal animation shown in the UI (a chest, a collect burst, a character on a popup): the
// same animation state as the fighters' stand-in, advanced on unscaled time by default so that
// popups animate while the game is paused. The look is the Image on the same object: a skin
// names its sprite (`skinSpritePrefix` + skin), so changing skin or data changes the picture.
#pragma once

#include <memory>
#include <string>

#include "engine/animation/Skeleton.h"
#include "engine/core/Component.h"

class SkeletonGraphic : public Behaviour {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& other);

    std::shared_ptr<const SkeletonData> skeletonData;
    AnimationState state;
    // Played on track 0 when the graphic is built or rebuilt and nothing plays yet.
    std::string startingAnimation;
    bool startingLoop = true;
    std::string initialSkinName;
    // Advance on real time (true) or on game time.
    bool unscaledTime = true;
    // A frozen graphic holds its current frame.
    bool freeze = false;
    // When set, the Image on this object shows prefix + skin.
    std::string skinSpritePrefix;

    // Replaces what plays on the track; null (logged) for an unknown animation.
    TrackEntry* SetAnimation(int trackIndex, const std::string& name, bool loop);
    // The name of what plays on track 0, "" when nothing does.
    std::string CurrentAnimationName(int trackIndex = 0) const;
    const std::string& Skin() const { return skin_; }
    // False (logged) when the data has no such skin.
    bool SetSkin(const std::string& name);
    // Stops every track.
    void SetToSetupPose();
    // Takes `skeletonData` as it is now (after a swap), clears the tracks when `overwrite`,
    // applies the initial skin and the starting animation.
    void Initialize(bool overwrite);
    // Steps the animation by `deltaTime` seconds (Tick calls it with the frame's time).
    void Advance(float deltaTime);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void Tick() override;

private:
    void ShowSkin();
    std::string skin_;
};
