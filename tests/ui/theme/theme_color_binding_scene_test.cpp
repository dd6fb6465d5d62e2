/*
 * Scene tests that check how colour handlers on images and texts follow the theme. The fixture
 * starts a theme service on the player data and binds it, with a colour table read from the
 * content folder, in a container. The tests build an inactive tree, name a colour on each handler,
 * inject the tree and activate it, then compare the colours shown. After that, changing the dark
 * and colour-blind switches and refreshing the theme has to recolour the same objects. A last
 * test, without the fixture, asks the table itself for the names and variants it must hold.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "foundation/root/ContainerInjection.h"
#include "foundation/root/ContentFolder.h"
#include "foundation/widgets/PlayerDataFixture.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeColors.h"
#include "ui/theme/ThemeHandlers.h"
#include "ui/theme/ThemeService.h"

namespace {

using engine::Color;
using ui::ThemeType;

class ThemeColorBindingTest : public widgettest::PlayerDataFixture {
protected:
    // The service receives its data before Initialize, and both happen before it is bound, so
    // whatever the container injects gets a theme service that is ready.
    ThemeColorBindingTest() {
        theme->Construct(core::Optional<foundation::DataService>(dataService));
        theme->Initialize();
        container = core::DiContainer::Create();
        container->Bind<ui::ThemeService>().FromInstance(theme);
        container->Bind<ui::ThemeColorTable>().FromInstance(std::make_shared<ui::ThemeColorTable>(
            std::make_shared<foundation::ContentFolder>(foundation::ContentFolder{PELLUM_CONTENT_DIR})));
    }

    // Writes both switches first and refreshes once, so handlers go straight to the final
    // combination. The refresh is what carries the new settings to objects already on screen.
    void SetSwitches(bool dark, bool colorBlind) {
        dataService->SetIsDarkModeEnabled(dark);
        dataService->SetIsColorBlindModeEnabled(colorBlind);
        theme->RefreshTheme();
    }

    // A code-built object naming its colours, injected as the app injects new trees.
    template <typename Handler> Handler& Themed(engine::GameObject& go, const std::string& colorName) {
        // The name must be set before the tree is injected and activated, so callers keep the root
        // inactive until then.
        auto& handler = go.AddComponent<Handler>();
        handler.colorName = colorName;
        return handler;
    }

    std::shared_ptr<ui::ThemeService> theme = std::make_shared<ui::ThemeService>();
    std::shared_ptr<core::DiContainer> container;
};

TEST_F(ThemeColorBindingTest, HandlersNamingTableColoursRecolourInAllThreeThemes) {
    auto& root = engine::GameObject::Create("Cell");
    // Inactive until injection is done, so the handlers first run with the theme service and
    // colour table already in place.
    root.SetActive(false);
    auto& image = root.AddComponent<engine::Image>();
    Themed<ui::ThemeHandlerImageColor>(root, "Correct");
    auto& labelObject = engine::GameObject::Create("Label", root);
    auto& label = labelObject.AddComponent<engine::Text>();
    Themed<ui::ThemeHandlerTextColor>(labelObject, "Text");
    // Injects the whole tree from the root, which also reaches the handler on the Label child.
    foundation::InjectTreeFrom(root, *container);
    root.SetActive(true);
    RunFrames(1);
    // No switch has been changed yet, so these are the light theme's colours.
    EXPECT_EQ(image.color(), ui::ThemeColor("#6AAA64"));
    EXPECT_EQ(label.color(), ui::ThemeColor("#4C4C4C"));

    struct Case {
        bool dark, colorBlind;
        const char* cell;
        const char* text;
    };
    // The last row goes back to plain light, which shows that leaving the dark and colour-blind
    // colours works as well. In the third row the text again has no colour-blind entry and takes
    // the dark colour.
    const Case cases[] = {
        {true, false, "#538D4E", "#EBE3D9"},
        {false, true, "#F5793A", "#4C4C4C"}, // text has no colour-blind entry: the light one serves
        {true, true, "#E8692B", "#EBE3D9"},
        {false, false, "#6AAA64", "#4C4C4C"},
    };
    for (const auto& c : cases) {
        SetSwitches(c.dark, c.colorBlind);
        // On failure the two switches are printed as digits: "10" means dark without colour-blind,
        // "01" the reverse.
        EXPECT_EQ(image.color(), ui::ThemeColor(c.cell)) << c.dark << c.colorBlind;
        EXPECT_EQ(label.color(), ui::ThemeColor(c.text)) << c.dark << c.colorBlind;
    }
}

TEST_F(ThemeColorBindingTest, OwnEntriesWinAndAnUnknownNameIsLoggedAndChangesNothing) {
    std::vector<std::string> lines;
    // The hook refers to the local list, so it has to be removed before the test returns.
    const int hook =
        core::Log::AddHook([&](core::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    auto& root = engine::GameObject::Create("Objects");
    root.SetActive(false);
    auto& own = Themed<ui::ThemeHandlerImageColor>(root, "Correct");
    // The table also has "Correct", #6AAA64 in light; a different colour here shows which of the
    // two sources was used.
    own.themeDetails = {ui::ThemeColorDetail{ThemeType::Light, ui::ThemeColor("#123456"), false}};
    auto& other = engine::GameObject::Create("Other", root);
    auto& otherImage = other.AddComponent<engine::Image>();
    // A colour set beforehand, so that "changes nothing" can be told apart from a reset to some
    // default.
    otherImage.setColor(ui::ThemeColor("#ABCDEF"));
    Themed<ui::ThemeHandlerImageColor>(other, "NoSuchColour");
    // Added after the handler that colours it, but before injection and activation, so the handler
    // must not depend on the image being there when it is itself added.
    root.AddComponent<engine::Image>();
    foundation::InjectTreeFrom(root, *container);
    root.SetActive(true);
    RunFrames(1);
    core::Log::RemoveHook(hook);

    EXPECT_EQ(root.GetComponent<engine::Image>()->color(), ui::ThemeColor("#123456"));
    EXPECT_EQ(otherImage.color(), ui::ThemeColor("#ABCDEF"));
    bool logged = false;
    for (const auto& line : lines)
        logged = logged || line.find("NoSuchColour") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Needs no scene or player data, so it builds the table directly from the content folder.
TEST(ThemeColorNamesTest, TheTableHoldsEveryNameTheScreensAskFor) {
    const ui::ThemeColorTable table(
        std::make_shared<foundation::ContentFolder>(foundation::ContentFolder{PELLUM_CONTENT_DIR}));
    for (const char* name : {"Background",
                             "Panel",
                             "PanelBorder",
                             "Overlay",
                             "Text",
                             "TextSecondary",
                             "TextOnColor",
                             "Title",
                             "ButtonPrimary",
                             "ButtonPrimaryText",
                             "ButtonSecondary",
                             "ButtonSecondaryText",
                             "ButtonInactive",
                             "ButtonInactiveText",
                             "TileFill",
                             "TileEmptyBorder",
                             "TileTypedBorder",
                             "TileSelectedBorder",
                             "Correct",
                             "WrongPlace",
                             "Absent",
                             "KeyDefault",
                             "KeyText",
                             "KeyTextOnColor",
                             "TargetHidden",
                             "TargetHiddenBorder"})
        EXPECT_TRUE(table.Has(name)) << name;
    // The two states that colour-blind players cannot tell apart get their own colours, in both themes.
    for (const char* name : {"Correct", "WrongPlace"})
        for (auto theme : {ThemeType::Light, ThemeType::Dark})
            EXPECT_NE(table.Color(name, theme, true), table.Color(name, theme, false)) << name;
    // The colour-blind request gives the same colour as the normal one, since "Absent" has no
    // separate variant in dark.
    EXPECT_EQ(table.Color("Absent", ThemeType::Dark, true), table.Color("Absent", ThemeType::Dark, false));
    // An unknown name gives an empty result, neither an exception nor a substitute colour.
    EXPECT_FALSE(table.Color("NoSuchColour", ThemeType::Light, false));
}

} // namespace
