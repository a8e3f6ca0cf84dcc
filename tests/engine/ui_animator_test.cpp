// The animator stand-in: triggers, state times on game or unscaled time, and the popup states.
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace {
class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, TriggersMoveToTheirStateAndTimeRunsInItsMode) {
    auto* a = GameObject::Create("Popup")->AddComponent<Animator>();
    // A state is given by its name, its length in seconds, whether it loops, and the state that
    // follows when it ends. The first one added is where the animator stands after a frame.
    a->AddState({"Idle", 0});
    a->AddState({"Spin", 1.0f, true});
    a->AddState({"Hit", 0.5f, false, "Idle"});
    a->AddTransition("Punch", "Hit");
    Engine::Step(kFrame);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    std::vector<std::string> completed;
    a->onStateComplete.Add([&](const std::string& s) { completed.push_back(s); });

    EXPECT_TRUE(a->SetTrigger("Punch"));
    EXPECT_EQ(a->CurrentStateName(), "Hit");
    RunSeconds(0.25);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-3f);
    // 0.55 s in all, past the 0.5 s of "Hit", which then moves on to "Idle" without a trigger and
    // is reported as completed once.
    RunSeconds(0.3);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(completed, (std::vector<std::string>{"Hit"}));

    EXPECT_FALSE(a->SetTrigger("Nope"));
    EXPECT_EQ(a->CurrentStateName(), "Idle");

    // Game time stands still while paused; unscaled time does not.
    Time::SetTimeScale(0);
    // No transition is named "Spin": a trigger with the name of a state leads straight to it.
    a->SetTrigger("Spin");
    RunSeconds(0.5);
    EXPECT_NEAR(a->NormalizedTime(), 0, 1e-6f);
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    // A looping state's time is not wrapped: one and a half rounds of 1 s read 1.5.
    RunSeconds(1.5);
    EXPECT_NEAR(a->NormalizedTime(), 1.5f, 1e-3f);
    EXPECT_EQ(a->CurrentStateName(), "Spin");
}

TEST_F(AnimatorTest, PopupStatesHaveTheirLengthsAndEaseTheLook) {
    GameObject* o = GameObject::Create("BigPopup");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* a = o->AddComponent<Animator>();
    PopupAnimation::AddBigPopupStates(a);
    EXPECT_FLOAT_EQ(a->FindState("OnOpen")->length, 0.583f);
    EXPECT_FLOAT_EQ(a->FindState("OnClose")->length, 0.317f);
    auto* m = GameObject::Create("MiniPopup")->AddComponent<Animator>();
    PopupAnimation::AddMiniPopupStates(m);
    EXPECT_FLOAT_EQ(m->FindState("OnClose")->length, 0.383f);

    // With game time stopped, the popup states can only advance on unscaled time.
    Time::SetTimeScale(0);
    a->SetTrigger("OnOpen");
    // Alpha drops to 0 inside SetTrigger, before any frame runs, so the popup is not seen at full
    // strength first.
    EXPECT_EQ(group->alpha, 0);
    RunSeconds(0.3);
    EXPECT_GT(group->alpha, 0.5f);
    EXPECT_LT(o->GetTransform()->LocalScale().x, 1);
    // 0.6 s is past the length of 0.583 s: the state does not loop, and its time stays at 1.
    RunSeconds(0.3);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(o->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(a->NormalizedTime(), 1);
}
}  // namespace
