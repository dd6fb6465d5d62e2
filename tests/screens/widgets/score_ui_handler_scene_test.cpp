/*
 * Checks how a score is written as text, first through the static number formatter alone and then
 * through a handler with a label in a scene. SetScoreText puts "Score:" before the formatted
 * number, so the first table also governs what the label shows.
 */
#include <limits>

#include <gtest/gtest.h>

#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "screens/widgets/ScoreUIHandler.h"
#include "support/SceneFixture.h"

namespace {

TEST(ScoreUIHandlerText, WritesTheInvariantCulturesShortestRoundTripText) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows sit on both sides of each switch of notation: 15 digits are still written out while
    // 1e15 is not, and 0.0001 is plain while 0.00001 is not. Exponents carry a sign and at least
    // two digits.
    const Case cases[] = {
        {0, "0"},
        {42, "42"},
        {-3, "-3"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {1234567.25, "1234567.25"},        // no group separators
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},                   // exponent form from 10^15
        {2.5e20, "2.5E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},                // and from 10^-5 down
        {-1.5e-7, "-1.5E-07"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(screens::ScoreUIHandler::InvariantNumberText(c.value), c.text) << c.text;
}

class ScoreUIHandlerTest : public testsupport::SceneFixture {};

TEST_F(ScoreUIHandlerTest, TheLabelReadsScoreAndTheNumber) {
    auto& go = engine::GameObject::Create("Score");
    go.AddComponent<engine::RectTransform>();
    auto& text = go.AddComponent<engine::Text>();
    auto& handler = go.AddComponent<screens::ScoreUIHandler>();
    handler.SetScoreText(7);
    // The handler shares its object with a Text component but does not pick it up by itself. It
    // writes only to the label it was given.
    EXPECT_EQ(text.text(), "") << "without a label nothing is written";
    handler.scoreText = &text;
    handler.SetScoreText(1250.75);
    EXPECT_EQ(text.text(), "Score:1250.75");
    engine::Object::DestroyImmediate(go);
}

} // namespace
