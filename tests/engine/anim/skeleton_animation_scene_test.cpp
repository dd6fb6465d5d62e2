// The skeletal stand-in on the manual clock: completion and user-event timing with and without
// loops, queued animations and their delays, the callback order when one animation takes over from
// another, callbacks that set animations, clearing, time scales, skins and unknown names.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "support/SceneFixture.h"

using engine::skeletal::AnimationState;
using engine::skeletal::SkeletonAnimation;
using engine::skeletal::SkeletonData;
using engine::skeletal::SkeletonEvent;
using engine::skeletal::TrackEntry;
using Log = std::vector<std::string>;

namespace {

// Fixture with one skeleton whose state listeners write each callback into log, so a test can
// check which callbacks came and in what order. The frame counts in the tests follow from a step
// of 1/60 s: 60 frames play 1.0 s. Clear log before checking it, or lines from the setup steps are
// compared too.
class SkeletonTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        data = SkeletonData::Create("chest");
        data->AddAnimation("spawning", 1.0f);
        data->AddAnimation("idleClosed", 0.5f);
        // glow is listed before spitEvent although it comes later, so tests on this animation also
        // show that events fire by time, not by place in the list.
        data->AddAnimation("opening", 1.2f, {{"glow", 1.0f}, {"spitEvent", 0.5f}});
        data->AddAnimation("idleOpenLights", 1.0f, {{"flash", 0.0f}, {"spark", 1.0f}});
        data->AddSkin("gold");
        auto& go = engine::GameObject::Create("Chest");
        skel = &go.AddComponent<SkeletonAnimation>();
        skel->Initialize(data);
        AnimationState& s = state();
        (s.Start += [this](TrackEntry& e) { log.push_back("start " + e.animationName()); }).Forget();
        (s.Interrupt += [this](TrackEntry& e) { log.push_back("interrupt " + e.animationName()); }).Forget();
        (s.End += [this](TrackEntry& e) { log.push_back("end " + e.animationName()); }).Forget();
        (s.Complete += [this](TrackEntry& e) { log.push_back("complete " + e.animationName()); }).Forget();
        (s.Event += [this](TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back("event " + e.animationName() + " " + ev.name);
        }).Forget();
    }
    AnimationState& state() { return skel->animationState(); }
    // Runs frames until the log grows; returns how many.
    int FramesUntilLogged(int limit = 600) {
        // Growth is measured against the size on entry, so lines already in log don't count, and a
        // frame that adds several lines still ends the wait as one frame.
        const auto before = log.size();
        for (int i = 1; i <= limit; ++i) {
            RunFrames(1);
            if (log.size() != before) return i;
        }
        // Minus one can't match an expected frame count, so a callback that never comes fails the
        // test instead of hanging it.
        return -1;
    }

    std::shared_ptr<SkeletonData> data;
    SkeletonAnimation* skel = nullptr;
    Log log;
};

TEST_F(SkeletonTest, AnAnimationThatDoesNotLoopCompletesOnceAtItsDurationAndHoldsItsLastFrame) {
    auto entry = state().SetAnimation(0, "spawning", false);
    EXPECT_EQ(log, Log{"start spawning"}) << "start is raised at once";
    log.clear();
    EXPECT_EQ(FramesUntilLogged(), 60);
    EXPECT_EQ(log, Log{"complete spawning"});
    EXPECT_TRUE(entry->IsComplete());
    RunFrames(60);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(state().GetCurrent(0), entry) << "held, not ended";
    EXPECT_FLOAT_EQ(entry->animationTime(), 1.0f);
    ASSERT_EQ(skel->skeleton().pose().size(), 1u);
    EXPECT_EQ(skel->skeleton().pose()[0].animation, "spawning");
}

TEST_F(SkeletonTest, UserEventsFireAtTheirTimesAndAgainOnEveryPassOfALoop) {
    state().SetAnimation(0, "opening", false);
    log.clear();
    // log is not cleared between the three waits, so each one measures from the last callback:
    // spitEvent at 0.5 s is frame 30, glow at 1.0 s is frame 60 and the end at 1.2 s is frame 72,
    // giving 30, 30 and 12.
    EXPECT_EQ(FramesUntilLogged(), 30);
    EXPECT_EQ(log, Log{"event opening spitEvent"});
    EXPECT_EQ(FramesUntilLogged(), 30);
    EXPECT_EQ(FramesUntilLogged(), 12);
    EXPECT_EQ(log, (Log{"event opening spitEvent", "event opening glow", "complete opening"}));

    log.clear();
    state().SetAnimation(0, "idleOpenLights", true);
    RunFrames(1);
    EXPECT_EQ(
        log, (Log{"interrupt opening", "end opening", "start idleOpenLights", "event idleOpenLights flash"}));
    log.clear();
    // With the frame already run this makes 60, landing exactly on the 1.0 s edge where one pass
    // ends and the next begins.
    RunFrames(59);
    EXPECT_EQ(log,
              (Log{"event idleOpenLights spark", "complete idleOpenLights", "event idleOpenLights flash"}))
        << "the end event, then the pass, then the start event of the next pass";
    log.clear();
    // Two more passes of 60 frames. The flash that opened the current pass was cleared with log,
    // so the two counted here belong to the next two passes.
    RunFrames(120);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete idleOpenLights"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event idleOpenLights flash"), 2);
}

TEST_F(SkeletonTest, QueuedAnimationsTakeOverAtTheEndOrAfterTheirDelay) {
    state().SetAnimation(0, "spawning", false);
    auto idle = state().AddAnimation(0, "idleClosed", true, 0);
    // A delay of 0 is replaced by the time at which the previous entry ends, here the 1.0 s of
    // spawning.
    EXPECT_FLOAT_EQ(idle->delay(), 1.0f);
    log.clear();
    EXPECT_EQ(FramesUntilLogged(), 60);
    EXPECT_EQ(log, (Log{"complete spawning", "interrupt spawning", "end spawning", "start idleClosed"}));
    EXPECT_EQ(state().GetCurrent(0), idle);

    // Behind a loop, at the end of the pass it is in.
    log.clear();
    RunFrames(10);
    auto opening = state().AddAnimation(0, "opening", false, 0);
    // The delay runs from the start of the looping entry, not from now: 10 frames of the 0.5 s
    // pass are already played, so the takeover comes after 20 more, at frame 30.
    EXPECT_FLOAT_EQ(opening->delay(), 0.5f);
    EXPECT_EQ(FramesUntilLogged(), 20);
    EXPECT_EQ(log, (Log{"complete idleClosed", "interrupt idleClosed", "end idleClosed", "start opening"}));

    // A positive delay counts from the previous entry's start, cutting it short.
    state().SetAnimation(0, "spawning", false);
    state().AddAnimation(0, "idleClosed", false, 0.25f);
    log.clear();
    // 0.25 s is 15 frames. No complete line is expected, as spawning gets through only a quarter
    // of its 1.0 s.
    EXPECT_EQ(FramesUntilLogged(), 15);
    EXPECT_EQ(log, (Log{"interrupt spawning", "end spawning", "start idleClosed"}));
}

TEST_F(SkeletonTest, ASpawnThenIdleWaitAndAHandlerThatDetachesItselfWork) {
    // The chest: wait for "spawning", then loop "idleClosed"; a tap sets "opening" whose first user
    // event switches to the lit loop.
    auto spawn = state().SetAnimation(0, "spawning", false);
    (spawn->Complete += [this](TrackEntry&) { state().SetAnimation(0, "idleClosed", true); }).Forget();
    RunFrames(60);
    EXPECT_EQ(state().GetCurrent(0)->animationName(), "idleClosed");

    auto opening = state().SetAnimation(0, "opening", false);
    int handled = 0;
    // The subscription exists only once Add returns, yet the handler must reach it to detach
    // itself, so both share a holder that is filled after the handler was built.
    auto handle = std::make_shared<core::Subscription>();
    *handle = opening->Event.Add([this, &handled, handle, opening](TrackEntry&, const SkeletonEvent& ev) {
        handle->Reset();
        ++handled;
        if (ev.name == "spitEvent") state().SetAnimation(0, "idleOpenLights", true);
    });
    // 120 frames is 2.0 s, long enough for glow at 1.0 s to fire had opening not been replaced at
    // frame 30.
    RunFrames(120);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(state().GetCurrent(0)->animationName(), "idleOpenLights");
    EXPECT_EQ(std::count(log.begin(), log.end(), "event opening glow"), 0) << "opening was cut at its spit";
    opening->Event.Clear(); // the handler holds the entry
}

TEST_F(SkeletonTest, SettingOverAQueueDisposesItAndClearingEndsEverything) {
    state().SetAnimation(0, "spawning", false);
    auto queued = state().AddAnimation(0, "opening", false, 0);
    int disposed = 0;
    (queued->Dispose += [&](TrackEntry&) { ++disposed; }).Forget();
    int queuedStarts = 0;
    (queued->Start += [&](TrackEntry&) { ++queuedStarts; }).Forget();
    // Replacing the current entry also drops what waits behind it; Dispose is raised inside this
    // call, with no frame run in between.
    state().SetAnimation(0, "idleClosed", true);
    EXPECT_EQ(disposed, 1);
    RunFrames(120);
    EXPECT_EQ(queuedStarts, 0);

    state().SetAnimation(1, "opening", false);
    log.clear();
    state().ClearTracks();
    // Tracks end in index order, and without interrupt lines because no animation takes over.
    EXPECT_EQ(log, (Log{"end idleClosed", "end opening"}));
    EXPECT_EQ(state().GetCurrent(0), nullptr);
    RunFrames(10);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(skel->skeleton().pose().empty());
}

TEST_F(SkeletonTest, TimeScalesOfTheStateTheEntryTheComponentAndTheGameClockMultiply) {
    // Each row changes one factor and sets the other three to 1, so a scale from the row before
    // can't leak in. The expected count is 60 frames divided by the product: 2 gives 30, 0.5 gives
    // 120, 4 gives 15.
    struct Case {
        float stateScale, entryScale, componentScale;
        double gameScale;
        int frames;
    };
    for (const Case& c :
         {Case{2, 1, 1, 1, 30}, Case{1, 0.5f, 1, 1, 120}, Case{1, 1, 4, 1, 15}, Case{1, 1, 1, 0.5, 120}}) {
        state().setTimeScale(c.stateScale);
        skel->setTimeScale(c.componentScale);
        engine::Time::setTimeScale(c.gameScale);
        state().SetAnimation(0, "spawning", false)->setTimeScale(c.entryScale);
        log.clear();
        EXPECT_EQ(FramesUntilLogged(), c.frames)
            << c.stateScale << " " << c.entryScale << " " << c.componentScale << " " << c.gameScale;
    }
}

TEST_F(SkeletonTest, SkinsAndUnknownAnimationsAreReportedAndHarmless) {
    core::LogCapture capture;
    EXPECT_EQ(skel->skeleton().skinName(), "default");
    EXPECT_TRUE(skel->skeleton().SetSkin("gold"));
    EXPECT_FALSE(skel->skeleton().SetSkin("silver"));
    EXPECT_EQ(skel->skeleton().skinName(), "gold");
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Skeleton 'chest': no skin named 'silver'"));

    auto missing = state().SetAnimation(0, "hit", false);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "Skeleton 'chest': no animation named 'hit'"));
    // SetAnimation returns an entry even for an unknown name. The handler is attached after that
    // call, so the completion has to come from a later frame to be counted.
    int completes = 0;
    (missing->Complete += [&](TrackEntry&) { ++completes; }).Forget();
    RunFrames(3);
    EXPECT_EQ(completes, 1) << "an empty animation completes at once, so waits on it end";
}

TEST_F(SkeletonTest, TheUiGraphicPlaysOnTheFrameLoopToo) {
    auto& go = engine::GameObject::Create("ChestGraphic");
    auto& graphic = go.AddComponent<engine::skeletal::SkeletonGraphic>();
    graphic.Initialize(data, "gold");
    EXPECT_EQ(graphic.skeleton().skinName(), "gold");
    int completes = 0;
    (graphic.animationState().SetAnimation(0, "idleClosed", true)->Complete += [&](TrackEntry&) {
        ++completes;
    }).Forget();
    // 60 frames cover two passes of 0.5 s, hence two completes.
    RunFrames(60);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(graphic.drawsVisibly());
}

} // namespace
