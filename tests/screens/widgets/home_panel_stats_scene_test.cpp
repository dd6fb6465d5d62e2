/*
 * Checks the home page statistics widget against a stub user whose wins, losses and guess counts
 * the tests set directly. Refresh reads those figures through the user controller and writes the
 * win rate, the gauge fill, the indicator position, the games played and the usual guess. The
 * widget also reads them when it starts and when it is shown again, so some tests change the user
 * and never call Refresh. The last test needs no scene, as it calls the static position function
 * alone.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/files/Paths.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationSettings.h"
#include "screens/widgets/GuessBarCreator.h"
#include "screens/widgets/HomePanelStats.h"
#include "screens/widgets/HomePanelStatsLayout.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// Wins and losses of default levels, with the controller's own percentage rule.
class StatsUserController : public testsupport::NullUserController {
public:
    std::int32_t TotalGameCount() const override { return user->winCount + user->loseCount; }
    float WinPercentage() const override {
        // Without this case a new player would give 0 / 0, which is not a number, and the gauge
        // and its text would inherit it.
        const std::int32_t total = TotalGameCount();
        if (total == 0) return 0.0f;
        return static_cast<float>(user->winCount) / static_cast<float>(total) * 100.0f;
    }
    std::shared_ptr<cloud::User> User() const override { return user; }
    // The tests and the widget share this object, so a changed field is seen at the next refresh
    // without any notice being sent.
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
};

class HomePanelStatsTest : public testsupport::SceneFixture {
protected:
    // The order matters: the data path is set before the services are made, and the language
    // before the widget exists. English is set explicitly because the ordinals are compared as
    // English text. The widget is constructed before its first frame, so it has its services when
    // it starts.
    HomePanelStatsTest() {
        engine::Paths::SetPersistentDataPath(folder.path());
        localization = std::make_shared<foundation::LocalizationService>(
            std::make_shared<core::SignalBus>(), std::make_shared<foundation::LocalizationSettings>(
                                                     foundation::LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR)));
        RunFrames(1);
        localization->SetLocale("en").Forget();
        auto& parent = engine::GameObject::Create("Page");
        parent.AddComponent<engine::RectTransform>();
        stats = &screens::MakeHomePanelStats(parent.transform(), {0, 40});
        stats->Construct(core::Optional<cloud::IUserController>(users),
                         core::Optional<foundation::LocalizationService>(localization));
    }
    ~HomePanelStatsTest() override {
        for (engine::GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    std::string Text(const engine::ObjectRef<engine::Text>& text) const { return text->text(); }

    test::TempFolder folder;
    std::shared_ptr<foundation::LocalizationService> localization;
    std::shared_ptr<StatsUserController> users = std::make_shared<StatsUserController>();
    screens::HomePanelStats* stats = nullptr;
};

TEST_F(HomePanelStatsTest, TheGaugeFiguresAndIndicatorFollowTheWinRatio) {
    // The two half axes are read from the built layout, so the expected positions follow the
    // layout when it is resized.
    const float left = std::fabs(stats->leftHelper->anchoredPosition().x);
    const float top = stats->topHelper->anchoredPosition().y;
    ASSERT_GT(left, 0);
    ASSERT_GT(top, 0);
    // As an example, a left reach of 200 and a top of 100 give a radius of 150 at a quarter. Each
    // coordinate is then 150 / 1.41421, about 106.07, with x negative because the point is left of
    // the middle.
    const float quarter = (left + top) / 2 / std::sqrt(2.0f); // 25 %: halfway in radius, at 45 degrees

    struct Case {
        int wins, losses;
        const char* rate;
        float fill;
        engine::Vector2 indicator;
    };
    // An empty indicator means that no exact position is checked for that row. The text rounds up
    // but must forgive float noise: an excess of 0.0000024 stays at 60, while one of 0.0001
    // already gives 11.
    const Case cases[] = {
        {0, 0, "0%", 0.0f, {-left, 0}},   // no games: the left end, at distance L
        {1, 1, "50%", 0.5f, {0, top}},    // the top, at distance |T|
        {1, 3, "25%", 0.25f, {-quarter, quarter}},
        {1, 6, "15%", 1 / 7.0f, {}},      // 14.29 rounds up
        {3, 2, "60%", 0.6f, {}},          // 60.0000024 as the float ratio reads: not 61
        {7, 3, "70%", 0.7f, {}},
        {100001, 899999, "11%", 0.100001f, {}}, // 10.0001: any share above a whole percent rounds up
        {1, 0, "100%", 1.0f, {left, 0}},  // the right end
    };
    for (const auto& c : cases) {
        users->user->winCount = c.wins;
        users->user->loseCount = c.losses;
        stats->Refresh();
        const std::string label = std::to_string(c.wins) + " of " + std::to_string(c.wins + c.losses);
        EXPECT_EQ(Text(stats->winRateText), c.rate) << label;
        EXPECT_EQ(Text(stats->playedText), std::to_string(c.wins + c.losses)) << label;
        EXPECT_NEAR(stats->winRateFill->fillAmount(), c.fill, 1e-5) << label;
        const auto at = stats->indicator->anchoredPosition();
        // A zero vector can stand for "not given" because the indicator is never at the centre:
        // both half axes were asserted to be above zero.
        if (c.indicator.x != 0 || c.indicator.y != 0) {
            EXPECT_NEAR(at.x, c.indicator.x, 1e-3) << label;
            EXPECT_NEAR(at.y, c.indicator.y, 1e-3) << label;
        }
        EXPECT_GE(at.y, -1e-3) << label << ": the indicator stays on the upper half";
    }
}

TEST_F(HomePanelStatsTest, TheUsualGuessIsTheMostFrequentStepOfTheChartAsAnOrdinal) {
    RunFrames(1);
    EXPECT_EQ(Text(stats->avarageText), "-") << "before the first game";
    users->user->loseCount = 2;
    stats->Refresh();
    EXPECT_EQ(Text(stats->avarageText), "-") << "losses count no guess step";

    users->user->winCount = 5;
    users->user->loseCount = 1;
    // The keys count from zero, so the three wins under "2" were made on the third guess, which
    // reads "3rd".
    users->user->guessOrder = {{"0", 1}, {"2", 3}, {"4", 1}};
    stats->Refresh();
    EXPECT_EQ(Text(stats->avarageText), "3rd");
    ASSERT_EQ(stats->guessBarCreator->GuessBarHandlers().size(), 7u) << "one chart row per guess step";
    stats->Refresh();
    EXPECT_EQ(stats->guessBarCreator->GuessBarHandlers().size(), 7u) << "redrawn, not added to";

    // The ordinal is built during a refresh, so the label is checked only after the new language
    // has had a frame to load and Refresh has run again.
    localization->SetLocale("fr").Forget();
    RunFrames(1);
    stats->Refresh();
    EXPECT_EQ(Text(stats->avarageText), "3e");
}

TEST_F(HomePanelStatsTest, ShownAgainAfterALevelTheWidgetReadsTheNewFigures) {
    // The win is stored before the first frame, so the start of the widget already finds 1 win in
    // 1 game.
    users->user->winCount = 1;
    RunFrames(1);
    EXPECT_EQ(Text(stats->winRateText), "100%") << "when it starts";
    users->user->loseCount = 1;
    // Hiding and showing the object is all that happens here, so being enabled must itself cause
    // the refresh to 1 win in 2 games.
    stats->gameObject().SetActive(false);
    stats->gameObject().SetActive(true);
    EXPECT_EQ(Text(stats->winRateText), "50%");
    EXPECT_EQ(Text(stats->playedText), "2");
}

TEST(HomePanelStatsIndicator, RunsOverAHalfEllipseFromTheLeftEndThroughTheTop) {
    constexpr float left = 200, top = 100;
    for (int i = 0; i <= 20; ++i) {
        const float p = static_cast<float>(i) / 20;
        const auto at = screens::HomePanelStats::IndicatorPosition(p, left, top);
        const float radius = std::hypot(at.x, at.y);
        // The radius runs from L down to T at the top and back: never outside [T, L].
        EXPECT_GE(radius, top - 1e-3) << p;
        EXPECT_LE(radius, left + 1e-3) << p;
        // At i = 10 the ratio is exactly 0.5 and x must not be negative, not even by a rounding
        // error in the cosine.
        EXPECT_EQ(at.x < 0, p < 0.5f) << p;
    }
}

} // namespace
