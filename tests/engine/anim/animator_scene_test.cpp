// Animators on the manual clock: parameters by name and id, triggers used up by the transition that
// fires, conditions and exit times, state events, clips written through bindings, and the reset on
// disable.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/anim/Animator.h"
#include "support/SceneFixture.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using ParamType = engine::AnimatorControllerParameterType;

namespace {

// Drives a small state machine through parameters and checks its states, its events and the value
// its clip writes. The fixture builds one controller for all tests: Filling and Ready switch on an
// integer, Opened is entered by a trigger and left when its clip ends, and Scrub takes its time
// from a float. Parameters set by a test take effect when a frame runs, while Play changes the
// state at once. Entered and exited states go into one ordered list, and sixty frames make one
// second.
class AnimatorTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        controller = std::make_shared<AnimatorController>("Chest");
        controller->AddParameter("State", ParamType::Int);
        controller->AddParameter("Open", ParamType::Trigger);
        controller->AddParameter("Poke", ParamType::Trigger);
        // The default is true, so a reset to the defaults can be told from a reset to false or
        // zero.
        controller->AddParameter("Visible", ParamType::Bool).defaultBool = true;
        controller->AddParameter("MotionTime", ParamType::Float);

        // The clip lasts 0.5 s, or 30 frames, and alpha equals its normalized time. Opened and
        // Scrub share it.
        auto fade = AnimationClip::Create("Fade");
        fade->SetCurve("alpha", AnimationCurve::Linear(0, 0, 0.5f, 1));
        auto& filling = controller->AddState("Filling");
        auto& ready = controller->AddState("Ready");
        auto& opened = controller->AddState("Opened", fade);
        auto& scrub = controller->AddState("Scrub", fade);
        scrub.timeParameter = "MotionTime";

        filling.AddTransition("Ready").AddCondition(AnimatorConditionMode::Equals, "State", 1);
        ready.AddTransition("Filling").AddCondition(AnimatorConditionMode::Equals, "State", 0);
        ready.AddTransition("Opened").AddCondition(AnimatorConditionMode::If, "Poke");
        // It has no condition, so the exit time alone decides: 1 is the full length of the clip.
        auto& back = opened.AddTransition("Filling");
        back.hasExitTime = true;
        back.exitTime = 1;
        // This can fire from whichever state is current, unlike the Poke transition, which needs
        // Ready.
        controller->AddAnyStateTransition("Opened").AddCondition(AnimatorConditionMode::If, "Open");

        auto& go = engine::GameObject::Create("Chest");
        animator = &go.AddComponent<Animator>();
        animator->Bind("alpha", [this](float v) { alpha = v; });
        (animator->StateEntered += [this](const std::string& s) { events.push_back("enter " + s); }).Forget();
        (animator->StateExited += [this](const std::string& s) { events.push_back("exit " + s); }).Forget();
        // The controller is assigned last: this enters the default state, and the listeners above
        // must already be connected to record "enter Filling".
        animator->setRuntimeAnimatorController(controller);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }

    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    // A start value outside the clip's range shows whether the binding has been written.
    float alpha = -1;
    std::vector<std::string> events;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(State(), "Filling");
    EXPECT_EQ(events, (std::vector<std::string>{"enter Filling"}));
    EXPECT_EQ(animator->parameterCount(), 5);
    // Parameters keep the order in which they were added, so Visible, the fourth, is at index 3.
    EXPECT_EQ(animator->parameters()[3].name, "Visible");
    EXPECT_TRUE(animator->GetBool("Visible"));
    EXPECT_EQ(animator->GetInteger("State"), 0);
}

TEST_F(AnimatorTest, IntConditionsSwitchStatesAfterTheUpdatesOfTheFrame) {
    animator->SetInteger("State", 1);
    EXPECT_EQ(State(), "Filling") << "nothing moves until the frame's late update";
    RunFrames(1);
    EXPECT_EQ(State(), "Ready");
    // More frames with the same value must not move it again; the event list below would show a
    // state that was left and entered once more.
    RunFrames(5);
    EXPECT_EQ(State(), "Ready");
    // The id from StringToHash addresses the same parameter as the name does.
    animator->SetInteger(Animator::StringToHash("State"), 0);
    RunFrames(1);
    EXPECT_EQ(State(), "Filling");
    EXPECT_EQ(events, (std::vector<std::string>{"enter Filling", "exit Filling", "enter Ready", "exit Ready",
                                                "enter Filling"}));
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatFires) {
    animator->SetTrigger("Open");
    RunFrames(1);
    EXPECT_EQ(State(), "Opened");
    events.clear();
    // Opened can also be entered from itself through the any-state transition, so a trigger that
    // was still set would add events here.
    RunFrames(10);
    EXPECT_TRUE(events.empty()) << "the trigger fired once and is gone";

    // A trigger no transition tests yet stays set until one does.
    animator->SetTrigger("Poke");
    RunFrames(30); // Opened runs out and goes back to Filling
    EXPECT_EQ(State(), "Filling");
    // Poke is tested in Ready, so the machine must get there first. One transition is taken per
    // frame: the first frame goes to Ready and the second fires Poke.
    animator->SetInteger("State", 1);
    RunFrames(1);
    EXPECT_EQ(State(), "Ready");
    RunFrames(1);
    EXPECT_EQ(State(), "Opened") << "Poke was still set";

    // With State at 0 the machine stays in Filling once Opened has run out. Left at 1, it would go
    // on to Ready.
    animator->SetInteger("State", 0);
    RunFrames(30);
    animator->SetInteger("State", 1);
    animator->SetTrigger("Poke");
    animator->ResetTrigger("Poke");
    // Three frames are enough for Filling to Ready to Opened, so ending in Ready shows that the
    // trigger was cleared.
    RunFrames(3);
    EXPECT_EQ(State(), "Ready") << "a reset trigger fires nothing";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndTheClipDrivesItsBindings) {
    animator->Play("Opened");
    // Play writes the clip's first value without waiting for a frame.
    EXPECT_EQ(alpha, 0.0f);
    RunFrames(15);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
    // 15 + 14 frames are one short of the clip's 30, so the exit falls on exactly the next frame.
    RunFrames(14);
    EXPECT_EQ(State(), "Opened");
    RunFrames(1);
    EXPECT_EQ(State(), "Filling") << "out at the end of its half-second clip";

    // Doubled speed also shortens the wait for the exit time: 15 frames now cover the half second.
    animator->setSpeed(2);
    animator->Play("Opened");
    RunFrames(15);
    EXPECT_EQ(State(), "Filling");
}

TEST_F(AnimatorTest, AStateMayTakeItsTimeFromAFloatParameter) {
    animator->Play("Scrub");
    animator->SetFloat("MotionTime", 0.25f);
    RunFrames(1);
    // The parameter is read as normalized time: 0.25 means a quarter of the clip, not a quarter of
    // a second, which would give alpha 0.5.
    EXPECT_NEAR(alpha, 0.25f, 1e-4f);
    RunFrames(20);
    EXPECT_NEAR(alpha, 0.25f, 1e-4f) << "time does not run on its own";
    animator->SetFloat(Animator::StringToHash("MotionTime"), 1);
    RunFrames(1);
    // Time 1 shows the clip's end value and does not wrap round to its start.
    EXPECT_NEAR(alpha, 1, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAndWrongTypesAreWarnedAboutAndChangeNothing) {
    // The capture has to exist before the calls whose warnings it is to find.
    core::LogCapture log;
    animator->SetInteger("Nope", 3);
    EXPECT_EQ(animator->GetInteger("Nope"), 0);
    // A value of the wrong type is dropped, not converted: 2.5 does not turn into 2.
    animator->SetFloat("State", 2.5f);
    EXPECT_EQ(animator->GetInteger("State"), 0);
    animator->Play("Nowhere");
    EXPECT_EQ(State(), "Filling");
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "SetFloat on parameter 'State', which is a Int"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "SetInteger: no parameter"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Play: no state"));
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsUnlessToldToKeepTheState) {
    animator->SetInteger("State", 1);
    animator->SetBool("Visible", false);
    RunFrames(1);
    // The defaults return without a frame in between. The machine is in Ready by now, so the
    // checks below show a reset of both the state and the parameters.
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(State(), "Filling");
    EXPECT_EQ(animator->GetInteger("State"), 0);
    EXPECT_TRUE(animator->GetBool("Visible"));

    animator->setKeepAnimatorStateOnDisable(true);
    animator->SetInteger("State", 1);
    RunFrames(1);
    // This time the component is switched off, not its object. With the flag set, the state and
    // the parameters survive the frames in between.
    animator->setEnabled(false);
    RunFrames(3);
    animator->setEnabled(true);
    EXPECT_EQ(State(), "Ready");
    EXPECT_EQ(animator->GetInteger("State"), 1);
}

} // namespace
