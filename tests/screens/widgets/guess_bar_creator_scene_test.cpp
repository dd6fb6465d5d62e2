/*
 * Builds a guess chart from a hand-made row template and checks its fills, its highlighted row and
 * its colours. Counts go in through CreateGuessBars, which makes one handler per row; the tests
 * then read the handlers back through Fills and Highlighted. Colours come from a theme set chosen
 * by the theme and the colour-blind setting, both held in the shared data service. A change of
 * theme reaches an enabled chart through RefreshTheme and recolours the rows already there.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/widgets/PlayerDataFixture.h"
#include "screens/widgets/GuessBarCreator.h"
#include "screens/widgets/GuessBarHandler.h"
#include "ui/theme/ThemeService.h"

namespace {

using engine::Color;
using ui::ThemeType;

// Both light sets share the regular colour, so only the highlight colour shows which of them is in
// use. Rows are told apart by exact colour comparison, so each highlight colour has to be unique.
const Color LightRegular = Color(0.8f, 0.8f, 0.8f, 1);
const Color LightMost = Color(0.2f, 0.7f, 0.3f, 1);
const Color LightBlindMost = Color(0.9f, 0.5f, 0.1f, 1);
const Color DarkRegular = Color(0.3f, 0.3f, 0.3f, 1);
const Color DarkMost = Color(0.1f, 0.5f, 0.2f, 1);

// The creator calls this for the root of a new row. The root's RectTransform comes first because
// the fill and count elements are parented to it, and the handler's references are wired by hand
// since no prefab does it.
void BuildRow(engine::GameObject& root) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({600, 60});
    auto& slider = root.AddComponent<engine::Slider>();
    auto& fill = engine::MakeUiElement("Fill", rt, {0, 0}, {600, 60});
    auto& handler = root.AddComponent<foundation::GuessBarHandler>();
    handler.slider = &slider;
    handler.fillBar = &fill.gameObject().AddComponent<engine::Image>();
    handler.countText =
        &engine::MakeUiElement("Count", rt, {0, 0}, {80, 60}).gameObject().AddComponent<engine::Text>();
}

class GuessBarCreatorTest : public widgettest::PlayerDataFixture {
protected:
    // The theme service is constructed and initialized before the creator receives it. The
    // template and the theme sets must be in place before a test calls CreateGuessBars.
    GuessBarCreatorTest() {
        theme->Construct(core::Optional<foundation::DataService>(dataService));
        theme->Initialize();
        auto& go = engine::GameObject::Create("Chart");
        go.AddComponent<engine::RectTransform>();
        creator = &go.AddComponent<foundation::GuessBarCreator>();
        creator->Construct(core::Optional<ui::ThemeService>(theme), {});
        creator->guessBarTemplate = BuildRow;
        creator->guessBarThemeSets = {
            {ThemeType::Light, LightRegular, LightMost, false},
            {ThemeType::Light, LightRegular, LightBlindMost, true},
            {ThemeType::Dark, DarkRegular, DarkMost, false},
        };
        // Subscribes to the theme as it is enabled.
        go.SetActive(false);
        // The object was active when the component was added, before Construct gave it a theme.
        // Switching it off and on enables it again with the theme in place.
        go.SetActive(true);
    }

    std::vector<float> Fills() const {
        std::vector<float> fills;
        for (const auto& row : creator->GuessBarHandlers())
            fills.push_back(row->GetPercentage());
        return fills;
    }
    // Returns the 1-based orders of the rows that have the given highlight colour, so {2} means
    // the second row.
    std::vector<int> Highlighted(Color most) const {
        std::vector<int> steps;
        for (const auto& row : creator->GuessBarHandlers())
            if (row->FillColor() == most) steps.push_back(row->GetOrder());
        return steps;
    }
    // The setting is stored first, because RefreshTheme takes the theme from the data service.
    void SwitchToDark() {
        dataService->SetIsDarkModeEnabled(true);
        theme->RefreshTheme();
    }

    std::shared_ptr<ui::ThemeService> theme = std::make_shared<ui::ThemeService>();
    foundation::GuessBarCreator* creator = nullptr;
};

TEST_F(GuessBarCreatorTest, BarsScaleBetweenTheFewestAndMostGamesAndTheFirstHighestIsHighlighted) {
    creator->CreateGuessBars(7, {{"0", 3}, {"1", 5}, {"2", 5}, {"3", 0}});
    // Keys count from zero, so "0" is row 1, and steps without a key count as 0. The fill is 0.25
    // plus 0.75 times the count's place between lowest and highest: 3 out of 0 to 5 gives 0.25 +
    // 0.75 * 0.6 = 0.7.
    const std::vector<float> expected{0.7f, 1.0f, 1.0f, 0.25f, 0.25f, 0.25f, 0.25f};
    const auto fills = Fills();
    ASSERT_EQ(fills.size(), expected.size());
    for (std::size_t i = 0; i < fills.size(); ++i)
        EXPECT_NEAR(fills[i], expected[i], 1e-5) << "row " << i + 1;
    EXPECT_EQ(Highlighted(LightMost), (std::vector<int>{2}));
    // Rows 2 and 3 tie at 5. Creation highlights the first of them, while the average is expected
    // to be the last, so a theme change moves the highlight from row 2 to row 3.
    EXPECT_EQ(creator->GetAverage(), 3);
    EXPECT_EQ(creator->GuessBarHandlers()[1]->countText->text(), "5");

    SwitchToDark();
    EXPECT_EQ(Highlighted(DarkMost), (std::vector<int>{3})) << "a theme change highlights the average step";
    EXPECT_EQ(Highlighted(DarkRegular).size(), 6u);
}

TEST_F(GuessBarCreatorTest, AllZeroCountsHighlightTheFirstRowThenTheLast) {
    // With no counts the lowest and the highest are both 0, so the scale has no width. Each bar
    // must still get the minimum fill of 0.25 rather than the result of dividing by zero.
    creator->CreateGuessBars(7, {});
    for (float fill : Fills())
        EXPECT_FLOAT_EQ(fill, 0.25f);
    EXPECT_EQ(Highlighted(LightMost), (std::vector<int>{1}));
    EXPECT_EQ(creator->GetAverage(), 7);
    SwitchToDark();
    EXPECT_EQ(Highlighted(DarkMost), (std::vector<int>{7}));
}

TEST_F(GuessBarCreatorTest, ThemeSetFollowsThemeAndColourBlindWithFallbacks) {
    EXPECT_EQ(creator->GetCurrentThemeSet().mostGuessedFillColor, LightMost);
    dataService->SetIsColorBlindModeEnabled(true);
    EXPECT_EQ(creator->GetCurrentThemeSet().mostGuessedFillColor, LightBlindMost);
    SwitchToDark();
    EXPECT_EQ(creator->GetCurrentThemeSet().mostGuessedFillColor, DarkMost) << "no dark colour-blind set";
    // Index 2 is the only dark set. Once it is gone nothing matches the dark theme, and the first
    // set is used even though colour-blind mode is still on.
    creator->guessBarThemeSets.erase(creator->guessBarThemeSets.begin() + 2);
    EXPECT_EQ(creator->GetCurrentThemeSet().mostGuessedFillColor, LightMost) << "the first set of the list";
}

TEST_F(GuessBarCreatorTest, RecreatingReplacesTheRowsAndADisabledChartIgnoresThemeChanges) {
    creator->CreateGuessBars(7, {{"4", 2}});
    creator->CreateGuessBars(5, {{"4", 2}});
    // The frame lets the seven old rows leave the hierarchy, so the component count below sees
    // only the five new ones.
    RunFrames(1);
    EXPECT_EQ(creator->GuessBarHandlers().size(), 5u);
    EXPECT_EQ(creator->GetComponentsInChildren<foundation::GuessBarHandler>().size(), 5u);

    creator->gameObject().SetActive(false);
    SwitchToDark();
    EXPECT_TRUE(Highlighted(DarkMost).empty());

    creator->ClearGuessBars();
    RunFrames(1);
    EXPECT_TRUE(creator->GuessBarHandlers().empty());
    EXPECT_EQ(creator->GetComponentsInChildren<foundation::GuessBarHandler>(true).size(), 0u);
    creator->UpdateGuessBarHandlerColors(); // nothing to colour
}

} // namespace
