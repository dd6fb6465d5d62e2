/*
 * Checks two small widgets by their visible results: the stopwatch's text and whole seconds, and
 * the fake shadow's scale and position. The stopwatch is driven by scene time and by signals fired
 * on a bus, while the shadow is recomputed by a direct call after its target changes.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "support/SceneFixture.h"
#include "ui/widgets/FakeShadow.h"
#include "ui/widgets/StopWatchHandler.h"

namespace {

class SmallWidgetsTest : public testsupport::SceneFixture {};

TEST_F(SmallWidgetsTest, TheStopwatchShowsMinutesAndSecondsAndStopsForARewardedHint) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{59.9f, "00:59"}, {60.0f, "01:00"}, {3600.0f, "00:00"}, {3725.0f, "02:05"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::StopWatchHandler::Format(c.seconds), c.shown) << c.seconds;

    auto bus = std::make_shared<core::SignalBus>();
    bus->DeclareSignal<board::RewardedHintSignal>();
    auto& go = engine::GameObject::Create("StopWatch");
    auto& text = go.AddComponent<engine::Text>();
    auto& watch = go.AddComponent<ui::StopWatchHandler>();
    watch.time = &text;
    watch.Construct(core::Optional<core::SignalBus>(bus));
    // The component was added before it had a bus, so switching the object off and on makes its
    // enable step run again with one.
    go.SetActive(false);
    go.SetActive(true); // enabled with its bus
    RunSeconds(1.0);
    EXPECT_EQ(watch.GetPlayTimeSeconds(), 0) << "it starts stopped";
    watch.ActivateStopWatch();
    RunSeconds(2.5);
    EXPECT_EQ(watch.GetPlayTimeSeconds(), 2);
    EXPECT_EQ(text.text(), "00:02");
    // The 5 s that follow Started must not count, so the reading stays at 2.
    bus->Fire(board::RewardedHintSignal{board::RewardedHintSignal::Status::Started, false});
    RunSeconds(5.0);
    EXPECT_EQ(watch.GetPlayTimeSeconds(), 2);
    bus->Fire(board::RewardedHintSignal{board::RewardedHintSignal::Status::Ended, true});
    RunSeconds(1.0);
    // Ended resumes from the kept time: 2.5 s plus 1.0 s is 3.5 s, cut to 3. A restart from zero
    // would give 1, and counting the hint would give 8.
    EXPECT_EQ(watch.GetPlayTimeSeconds(), 3);
}

TEST_F(SmallWidgetsTest, TheFakeShadowGrowsAndSlidesWithTheVisualsScale) {
    auto& visual = engine::GameObject::Create("Visual");
    auto& shadowObject = engine::GameObject::Create("Shadow");
    auto& shadow = shadowObject.AddComponent<ui::FakeShadow>();
    shadow.targetVisual = &visual.transform();
    visual.transform().setLocalPosition({10, 20, 5});
    struct Case {
        float scale, factor, offset;
    } cases[] = {{1, 1, 0}, {2, 1.5f, -175}, {3, 2, -350}, {5, 2, -350}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        visual.transform().setLocalScale({c.scale, c.scale, 1});
        shadow.SetShadow();
        EXPECT_FLOAT_EQ(shadowObject.transform().localScale().x, c.scale * c.factor);
        // The offset is added to the visual's position on x and y alike. At scale 2 the shadow
        // sits at (-165, -155), and z stays at the visual's 5.
        EXPECT_FLOAT_EQ(shadowObject.transform().localPosition().x, 10 + c.offset);
        EXPECT_FLOAT_EQ(shadowObject.transform().localPosition().y, 20 + c.offset);
        EXPECT_FLOAT_EQ(shadowObject.transform().localPosition().z, 5);
    }
}

} // namespace
