/*
 * Plays a small skeleton built in memory, with a 0.5 s one-shot and a 1 s loop, through a
 * SkeletonGraphic that shares its object with an Image. Initialize(true) takes up the data,
 * starting animation and skin set in the fields before it; SetAnimation and SetSkin then look
 * names up in that data. Time is advanced with RunSeconds, and the results are read from the track
 * and the Image.
 */
#include "engine/ui/SkeletonGraphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "support/EngineTest.h"

namespace {
std::shared_ptr<SkeletonData> CollectBurst() {
    auto data = std::make_shared<SkeletonData>();
    data->animations.push_back({"start", 0.5f, false, {}, SkeletonPose::Rest});
    data->animations.push_back({"idle", 1.0f, true, {}, SkeletonPose::Rest});
    data->skins = {"0", "1"};
    return data;
}
}  // namespace

class SkeletonGraphicTest : public EngineTest {};

TEST_F(SkeletonGraphicTest, PlaysOnRealTimeWhileTheGameIsPausedUnlessFrozen) {
    auto* o = GameObject::Create("Burst");
    auto* image = o->AddComponent<Image>();
    auto* g = o->AddComponent<SkeletonGraphic>();
    g->skeletonData = CollectBurst();
    g->startingAnimation = "idle";
    g->initialSkinName = "1";
    g->skinSpritePrefix = "heroine_";
    g->Initialize(true);
    EXPECT_EQ(g->CurrentAnimationName(), "idle");
    // The sprite name is the prefix followed by the skin name.
    EXPECT_EQ(image->sprite, "heroine_1");

    ASSERT_NE(g->SetAnimation(0, "start", false), nullptr);
    Time::SetTimeScale(0);
    // At time scale 0 the game clock stands still, so finishing the 0.5 s clip within 0.6 s means
    // the graphic runs on real time.
    RunSeconds(0.6);
    EXPECT_TRUE(g->state.GetCurrent(0)->complete);

    g->SetAnimation(0, "start", false);
    g->freeze = true;
    RunSeconds(0.6);
    EXPECT_FALSE(g->state.GetCurrent(0)->complete);
    Time::SetTimeScale(1);
}

TEST_F(SkeletonGraphicTest, SwappedDataIsTakenByInitializeAndUnknownNamesAreRefused) {
    auto* o = GameObject::Create("Character");
    o->AddComponent<Image>();
    auto* g = o->AddComponent<SkeletonGraphic>();
    g->skeletonData = CollectBurst();
    g->startingAnimation = "idle";
    g->Initialize(true);
    EXPECT_FALSE(g->SetSkin("7"));
    EXPECT_EQ(g->SetAnimation(0, "dance", true), nullptr);

    auto other = std::make_shared<SkeletonData>();
    other->animations.push_back({"wave", 1.0f, true, {}, SkeletonPose::Rest});
    g->skeletonData = other;
    g->startingAnimation = "wave";
    g->Initialize(true);
    EXPECT_EQ(g->CurrentAnimationName(), "wave");
    // The setup pose drops the playing animation, which leaves the current name empty.
    g->SetToSetupPose();
    EXPECT_EQ(g->CurrentAnimationName(), "");
}
