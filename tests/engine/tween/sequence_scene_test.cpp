// Sequences: placement (append, join, insert, prepend, intervals, nested delays), start values taken on
// arrival, callbacks at their times, loops and the timeline ease.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenTestFixture.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using tweentest::kTolerance;

namespace {

class SequenceTest : public tweentest::TweenTest {
protected:
    // A second value beside the fixture's own shows which of two nested tweens is running, and
    // when.
    float other = 0;
    // The ease is linear so that values read in mid-flight are plain shares: half the duration
    // gives half the distance.
    Tween TweenOther(float end, float duration) {
        return Tween::To([this] { return other; }, [this](float v) { other = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherAndJoinedOnesTogether) {
    // Join places its tween at the start of the last appended one, here 0.5 s, and not at the end
    // of the timeline. The whole sequence is therefore 1 s, or 60 frames.
    Sequence::Create()
        .Append(TweenValue(1, 0.5f).SetEase(Ease::Linear))
        .Append(TweenOther(1, 0.5f))
        .Join(TweenValue(3, 0.25f).SetEase(Ease::Linear));
    RunFrames(15);
    EXPECT_NEAR(value, 0.5f, kTolerance);
    EXPECT_EQ(other, 0);
    RunFrames(15);
    EXPECT_NEAR(value, 1, kTolerance);
    RunFrames(15); // the joined tween started with the second one, from where the first left the value
    EXPECT_NEAR(other, 0.5f, kTolerance);
    EXPECT_NEAR(value, 3, kTolerance);
    RunFrames(15);
    EXPECT_EQ(other, 1);
    // The count covers the sequence as well as its nested tweens, so finishing has to release all
    // of them.
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(SequenceTest, ANestedTweenTakesItsStartValueWhenTheTimelineReachesIt) {
    // The getter counts its calls, which shows when the start value is taken and that it is taken
    // once.
    int reads = 0;
    auto second = Tween::To([&] { return ++reads, value; }, [&](float v) { value = v; }, 20.0f, 0.5f)
                      .SetEase(Ease::Linear);
    Sequence::Create().Append(TweenValue(10, 0.5f).SetEase(Ease::Linear)).Append(second);
    // Frame 29 is the last one before the second tween's place at 0.5 s.
    RunFrames(29);
    EXPECT_EQ(reads, 0);
    RunFrames(16);
    EXPECT_EQ(reads, 1);
    // Frame 45 is 0.75 s, halfway from 10 to 20. A start value read at creation would have been 0
    // and would give 10 here.
    EXPECT_NEAR(value, 15, kTolerance);
}

TEST_F(SequenceTest, PlacementRulesGiveTheTimelineItsLength) {
    struct Case {
        const char* name;
        std::function<Sequence()> build;
        float duration;
    };
    // Every case nests fresh tweens, because a tween that already sits in one sequence is refused
    // by another.
    auto t = [this](float d, float delay = 0) { return TweenValue(1, d).SetDelay(delay); };
    const Case cases[] = {
        {"append", [&] { return Sequence::Create().Append(t(0.4f)).Append(t(0.3f)); }, 0.7f},
        {"join", [&] { return Sequence::Create().Append(t(0.4f)).Join(t(0.6f)); }, 0.6f},
        {"insert", [&] { return Sequence::Create().Append(t(0.4f)).Insert(1, t(0.5f)); }, 1.5f},
        {"intervals",
         [&] { return Sequence::Create().AppendInterval(0.3f).Append(t(0.2f)).PrependInterval(0.5f); }, 1.0f},
        {"prepend", [&] { return Sequence::Create().Append(t(0.4f)).Prepend(t(0.2f, 0.1f)); }, 0.7f},
        {"callback past the end",
         [&] { return Sequence::Create().Append(t(0.4f)).InsertCallback(0.9f, [] {}); }, 0.9f},
        // A nested tween's delay moves only that tween; a later Join still starts where it was put.
        {"appear of the mask reveal",
         [&] { return Sequence::Create().Append(t(0.4f)).Join(t(0.4f)).Join(t(0.2f)).Join(t(0.25f, 0.3f)); },
         0.55f},
        {"disappear of the mask reveal",
         [&] {
             // All four start at 0 s and only their own delays shift them: they end at 0.8, 0.6,
             // 0.35 and 0.6 s. If the first tween's 0.2 s delay also moved the joined ones, the
             // last would end at 0.8 s as well and the second would no longer end at 0.6 s.
             return Sequence::Create()
                 .Append(t(0.6f, 0.2f))
                 .Join(t(0.6f))
                 .Join(t(0.25f, 0.1f))
                 .Join(t(0.2f, 0.4f));
         },
         0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = c.build();
        EXPECT_NEAR(s.Duration(), c.duration, kTolerance);
        // The sequence is only measured, so it is killed before it can run alongside the next
        // case.
        s.Kill();
    }
}

TEST_F(SequenceTest, CallbacksRunAtTheirTimesInTimelineOrder) {
    // Each entry pairs a name with the frame it ran in, so one comparison checks both order and
    // time.
    std::vector<std::pair<std::string, long>> seen;
    auto at = [&](std::string name) {
        return [&, name] { seen.emplace_back(name, loop.clock().frameCount()); };
    };
    // The appended parts lie at 0, 0 to 0.5, 0.5 and 1 s. InsertCallback takes an absolute time
    // and leaves the end of the timeline alone, so the interval still begins at 0.5 s. What lies
    // at 0 s runs in the first frame, not at the moment of creation.
    Sequence::Create()
        .AppendCallback(at("start"))
        .Append(TweenValue(1, 0.5f).OnStart(at("tween starts")).OnComplete(at("tween ends")))
        .AppendCallback(at("after tween"))
        .InsertCallback(0.25f, at("quarter"))
        .AppendInterval(0.5f)
        .AppendCallback(at("end"))
        .OnComplete(at("sequence complete"));
    RunFrames(70);
    // Within one frame the order counts too: a tween's own completion comes before the callback
    // appended after it, and the sequence's completion comes last.
    const std::vector<std::pair<std::string, long>> expected = {
        {"start", 1},        {"tween starts", 1}, {"quarter", 15},           {"tween ends", 30},
        {"after tween", 30}, {"end", 60},         {"sequence complete", 60},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(SequenceTest, RestartLoopsReplayTheNestedTweensFromTheirStartValuesAndTheirCallbacks) {
    int lights = 0, starts = 0, steps = 0;
    // A light that fades out and back in, for ever.
    value = 1;
    // One cycle is 1.5 s out and 0.5 s in, 120 frames in all. The first tween begins at 1 and the
    // second at 0, and each replay must start from those same values.
    auto s = Sequence::Create()
                 .AppendCallback([&] { ++starts; })
                 .Append(TweenValue(0, 1.5f).SetEase(Ease::Linear))
                 .Append(TweenValue(1, 0.5f).SetEase(Ease::Linear))
                 .AppendCallback([&] { ++lights; })
                 .SetLoops(-1, LoopType::Restart)
                 .OnStepComplete([&] { ++steps; });
    // At 0.75 s the fade out is halfway from 1 to 0.
    RunFrames(45);
    EXPECT_NEAR(value, 0.5f, kTolerance);
    EXPECT_EQ(starts, 1);
    RunFrames(75); // 2 s: one cycle done, the next one begun
    EXPECT_EQ(lights, 1);
    // Frame 120 closes one cycle and opens the next, so the callback at the start has run again in
    // that same frame, while the one at the end has run once.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(value, 1, kTolerance);
    // Frame 165 is 0.75 s into the second cycle and must read the same as frame 45 did in the
    // first.
    RunFrames(45);
    EXPECT_NEAR(value, 0.5f, kTolerance);
    RunFrames(75);
    EXPECT_EQ(lights, 2);
    EXPECT_EQ(starts, 3);
    // With -1 loops the sequence does not finish by itself.
    EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwardOnEveryOtherCycle) {
    std::vector<long> middle; // a callback is met on the way out and on the way back
    // One way takes 1 s, so two cycles take 120 frames, and the callback sits in the middle of the
    // timeline at 0.5 s.
    auto s = Sequence::Create()
                 .Append(TweenValue(10, 0.5f).SetEase(Ease::Linear))
                 .AppendCallback([&] { middle.push_back(loop.clock().frameCount()); })
                 .Append(TweenOther(10, 0.5f))
                 .SetLoops(2, LoopType::Yoyo);
    RunFrames(60);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(other, 10);
    // Frame 75 is 0.25 s into the way back, which is 0.75 s on the timeline: the second tween is
    // half undone and the first is not yet touched.
    RunFrames(15);
    EXPECT_NEAR(other, 5, kTolerance);
    EXPECT_EQ(value, 10);
    // Frame 105 puts the timeline at 0.25 s, after passing the callback a second time at frame 90.
    RunFrames(30);
    EXPECT_EQ(other, 0);
    EXPECT_NEAR(value, 5, kTolerance);
    RunFrames(15);
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(middle, (std::vector<long>{30, 90}));
}

TEST_F(SequenceTest, FlipWithInOutFlashEaseChangesAtThePeakAndEndsAtRest) {
    value = 1;
    long peakFrame = -1;
    // The ease at the end of the chain belongs to the sequence, not to the last tween. With its
    // default single flash it follows in-out-quad, which maps one half to one half, so the
    // callback in the middle of the 0.2 s timeline keeps its time.
    Sequence::Create()
        .SetDelay(0.05f)
        .Append(TweenValue(1.2f, 0.1f))
        .AppendCallback([&] { peakFrame = loop.clock().frameCount(); })
        .Append(TweenValue(1, 0.1f))
        .SetEase(Ease::InOutFlash);
    RunFrames(30);
    // The delay takes 3 frames and the first tween 6.
    EXPECT_EQ(peakFrame, 9); // 0.05 s delay + 0.1 s
    EXPECT_NEAR(value, 1, kTolerance);
}

TEST_F(SequenceTest, SequenceEaseReshapesTheWholeTimeline) {
    Sequence::Create()
        .Append(TweenValue(1, 0.5f).SetEase(Ease::Linear))
        .Append(TweenOther(1, 0.5f))
        .SetEase(Ease::InQuad);
    // In-quad turns 0.5 into 0.25, so the 1 s timeline stands at 0.25 s. That is halfway through
    // the first tween and before the second.
    RunFrames(30); // half the time: a quarter of the timeline
    EXPECT_NEAR(value, 0.5f, kTolerance);
    EXPECT_EQ(other, 0);
}

TEST_F(SequenceTest, StartedSequencesAndNestedOrStartedTweensCannotBeRebuilt) {
    core::LogCapture log;
    auto started = TweenValue(1, 1);
    // One frame is enough to start the tween, and from then on a sequence refuses it.
    RunFrames(1);
    auto s = Sequence::Create().Append(started);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "cannot be added"));
    // The refused tween adds no length, so the sequence stays empty.
    EXPECT_NEAR(s.Duration(), 0, kTolerance);

    auto nested = TweenOther(1, 0.5f);
    auto a = Sequence::Create().Append(nested);
    // The second sequence must not take the tween away from the first, whose length is checked
    // next.
    Sequence::Create().Append(nested);
    EXPECT_NEAR(a.Duration(), 0.5f, kTolerance);

    RunFrames(1);
    // Warnings from the refusals above are dropped, so the one looked for below can only come from
    // the late append.
    log.Clear();
    auto late = TweenOther(2, 1);
    a.Append(late);
    // A refused tween still runs on its own. Left alive, it would pull the same value towards 2
    // and spoil the last check.
    late.Kill();
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "already started"));
    EXPECT_NEAR(a.Duration(), 0.5f, kTolerance);

    // Nested tweens are driven by their sequence only.
    nested.Pause();
    // Pausing or killing through the nested tween's handle has no effect. Its sequence has run 1
    // frame, and 29 more complete the 0.5 s and bring the value to 1.
    nested.Kill();
    RunFrames(29);
    EXPECT_EQ(other, 1);
}

TEST_F(SequenceTest, NestedEndlessLoopsPlayOnceInsideASequence) {
    core::LogCapture log;
    // An endless tween would leave the timeline without a finite length, so it counts as a single
    // cycle of 0.5 s and a warning tells the caller.
    auto s = Sequence::Create().Append(TweenValue(1, 0.5f).SetLoops(-1));
    EXPECT_NEAR(s.Duration(), 0.5f, kTolerance);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Endless loops"));
}

TEST_F(SequenceTest, SequencesNestAndTheInnerOneRunsOnTheOuterTimeline) {
    // The inner sequence is appended at 0.5 s and opens with an interval, so its tween covers 0.75
    // to 1 s of the outer timeline.
    auto inner = Sequence::Create().AppendInterval(0.25f).Append(TweenOther(1, 0.25f));
    Sequence::Create().Append(TweenValue(1, 0.5f).SetEase(Ease::Linear)).Append(inner);
    // Frame 45 is 0.75 s, exactly where the inner tween begins, so its value has not moved yet.
    RunFrames(45);
    EXPECT_EQ(value, 1);
    EXPECT_NEAR(other, 0, kTolerance);
    RunFrames(8);
    // Frame 53 is about 0.883 s, a share of 0.53 of the inner tween, hence the wide tolerance.
    EXPECT_NEAR(other, 0.5f, 0.05f);
    RunFrames(10);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(Tween::TotalActiveTweens(), 0);
}

TEST_F(SequenceTest, ASequenceWhoseTargetDiesEndsQuietlyWithoutItsLaterCallbacks) {
    core::LogCapture log;
    auto& tile = engine::GameObject::Create("tile");
    int flips = 0, kills = 0;
    // The first scale lasts 6 frames, so the callback is due at frame 6. The tile is destroyed
    // after frame 2.
    auto s = Sequence::Create()
                 .Append(engine::DOScale(tile.transform(), 1.2f, 0.1f))
                 .AppendCallback([&] { ++flips; })
                 .Append(engine::DOScale(tile.transform(), 1, 0.1f))
                 .OnKill([&] { ++kills; });
    RunFrames(2);
    engine::Object::DestroyImmediate(tile);
    // Twenty more frames go well past the whole 0.2 s timeline, so a callback that was merely late
    // would show up here.
    RunFrames(20);
    EXPECT_EQ(flips, 0);
    // OnKill still runs, and just once, so cleanup placed there also happens when the target dies.
    // The log must stay empty because a dying target is a normal end.
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
