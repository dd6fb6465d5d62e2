// The clip player on the manual clock: values written through bindings, completion of clips that do
// not loop, loops, held ends, speed and restarting.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/anim/AnimationPlayer.h"
#include "support/SceneFixture.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimationPlayer;
using engine::WrapMode;

namespace {

// Plays short clips and checks the values they write, when they complete and what state they leave
// behind. The fixture binds the curve "x" to a float and collects the names of completed clips, so
// a test adds clips, calls Play, runs frames and reads both. Sixty frames make one second, which
// turns the frame counts into clip times. Test clips rise from 0 to 1 over their length, so the
// bound value equals the fraction of the clip that has been played.
class AnimationPlayerTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        auto& go = engine::GameObject::Create("Hand");
        player = &go.AddComponent<AnimationPlayer>();
        // The name must match the curve name used in Clip, as it is what connects the clip's curve
        // to this setter.
        player->Bind("x", [this](float v) { x = v; });
        (player->Completed += [this](const std::string& name) { completed.push_back(name); }).Forget();
    }
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, float seconds,
                                               WrapMode mode = WrapMode::Once) {
        auto clip = AnimationClip::Create(name);
        clip->SetCurve("x", AnimationCurve::Linear(0, 0, seconds, 1));
        clip->setWrapMode(mode);
        return clip;
    }

    AnimationPlayer* player = nullptr;
    // It starts outside the clips' range of 0 to 1, so a value that was never written shows up.
    float x = -1;
    std::vector<std::string> completed;
};

TEST_F(AnimationPlayerTest, AClipThatDoesNotLoopCompletesOnceAtItsEndAndLeavesTheLastValue) {
    player->AddClip(Clip("Swipe", 1));
    ASSERT_TRUE(player->Play("Swipe"));
    // Play applies the clip's first value at once, before a frame has run.
    EXPECT_EQ(x, 0.0f);
    RunFrames(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_NEAR(player->GetState("Swipe")->normalizedTime(), 0.5f, 1e-4f);
    // 30 + 29 frames stop one short of the clip's 60, so the next frame alone has to bring the
    // completion.
    RunFrames(29);
    EXPECT_TRUE(completed.empty());
    RunFrames(1);
    EXPECT_EQ(completed, std::vector<std::string>{"Swipe"});
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_FALSE(player->isPlaying());
    // The state goes back to time 0 while the bound value stays at the end: rewinding writes
    // nothing.
    EXPECT_EQ(player->GetState("Swipe")->time(), 0.0f) << "rewound";
    RunFrames(30);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(AnimationPlayerTest, LoopsNeverCompleteAndHeldEndsCompleteOnceButKeepPlaying) {
    player->AddClip(Clip("Spin", 1, WrapMode::Loop));
    player->AddClip(Clip("Hold", 0.5f, WrapMode::ClampForever));
    player->Play("Spin");
    // 75 frames are 1.25 s, a quarter into the second pass of the one-second loop.
    RunFrames(75);
    EXPECT_NEAR(x, 0.25f, 1e-4f);
    EXPECT_TRUE(completed.empty());

    player->Play("Hold");
    EXPECT_FALSE(player->IsPlaying("Spin")) << "one clip at a time";
    // 60 frames are twice the length of the half-second clip, enough for a second completion to
    // show if the held end reported again.
    RunFrames(60);
    EXPECT_EQ(completed, std::vector<std::string>{"Hold"});
    EXPECT_TRUE(player->IsPlaying("Hold"));
    EXPECT_FLOAT_EQ(x, 1);

    // The wrap mode is changed on the player's state for the clip. Play starts it from 0 again:
    // after 1.25 s it is on the way back at 0.75, whereas going on from the earlier 1.25 s would
    // have given 0.5.
    auto* pingPong = player->GetState("Spin");
    pingPong->setWrapMode(WrapMode::PingPong);
    player->Play("Spin");
    RunFrames(75);
    EXPECT_NEAR(x, 0.75f, 1e-4f);
}

TEST_F(AnimationPlayerTest, SpeedRewindAndTheDefaultClip) {
    player->setClip(Clip("Eight", 2));
    EXPECT_EQ(player->GetClipCount(), 1);
    // At speed 2 the two-second clip takes one second, so 30 frames reach its middle.
    player->GetState("Eight")->setSpeed(1.0f / 0.5f);
    player->Rewind();
    player->Play();
    RunFrames(30);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    player->Rewind();
    RunFrames(1);
    EXPECT_NEAR(x, 1.0f / 60, 1e-4f) << "rewound, still playing";
    // 0.9 of two seconds is 1.8 s, and at double speed each frame adds 1/30 s, so six frames cover
    // the remaining 0.2 s.
    player->GetState("Eight")->setNormalizedTime(0.9f);
    RunFrames(6);
    EXPECT_EQ(completed, std::vector<std::string>{"Eight"});

    core::LogCapture log;
    EXPECT_FALSE(player->Play("Missing"));
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "no clip named 'Missing'"));
}

TEST_F(AnimationPlayerTest, ACompletionHandlerMayPlayTheNextClip) {
    player->AddClip(Clip("A", 0.25f));
    player->AddClip(Clip("B", 0.25f));
    // The subscription is kept in a local, so the handler stays connected while the frames run.
    auto chain = player->Completed += [this](const std::string& name) {
        if (name == "A") player->Play("B");
    };
    player->Play("A");
    // Each clip takes 15 frames. B has to start on the very frame that completes A, or it would
    // not be done by frame 30.
    RunFrames(30);
    EXPECT_EQ(completed, (std::vector<std::string>{"A", "B"}));
}

TEST_F(AnimationPlayerTest, PlaysItsClipWhenEnabledAndStopsWhenDisabled) {
    auto& go = engine::GameObject::Create("Auto");
    // The object is inactive while the player is set up, so that the binding and the clip are in
    // place when activation starts playback.
    go.SetActive(false);
    auto& autoPlayer = go.AddComponent<AnimationPlayer>();
    float y = 0;
    autoPlayer.Bind("x", [&](float v) { y = v; });
    autoPlayer.setClip(Clip("Auto", 1));
    go.SetActive(true);
    EXPECT_TRUE(autoPlayer.isPlaying());
    RunFrames(30);
    EXPECT_NEAR(y, 0.5f, 1e-4f);
    go.SetActive(false);
    EXPECT_FALSE(autoPlayer.isPlaying());
}

} // namespace
