/*
 * Drives two kinds of theme handler through real frames: one that fires enabled and disabled
 * events per entry, and one that colours a splash image. The event handler is given a theme
 * service, which reads its switches from the fixture's data service and tells the handler about
 * each refresh. The splash handler gets no service; it goes by the stored dark-mode preference,
 * and on a first start by the published configuration. In both cases entries are filled in before
 * the first frame, because that is when the handler starts and first applies them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/widgets/PlayerDataFixture.h"
#include "ui/theme/ThemeHandlerEvent.h"
#include "ui/theme/ThemeHandlerSplashImageColor.h"
#include "ui/theme/ThemeService.h"

using engine::Color;
using engine::GameObject;
using ui::ThemeType;

namespace {

constexpr auto kDarkModeKey = foundation::DataService::DarkModePreferenceKey;
const Color kLight{1, 1, 0, 1};
const Color kDark{0.2f, 0.2f, 0.2f, 1};
// Differs from both entry colours, so an image still showing it was not recoloured.
const Color kUntouched{0.5f, 0.5f, 0.5f, 1};

class ThemeEventTest : public widgettest::PlayerDataFixture {
protected:
    ThemeEventTest() {
        theme = std::make_shared<ui::ThemeService>();
        theme->Construct(core::Optional<foundation::DataService>(dataService));
        theme->Initialize();
    }
    // Destroys just the root objects and leaves those with a parent to go with it. IsDestroyed is
    // tested first so that transform() is not asked of a destroyed object. This body runs before
    // the members are released, so the service and the marks still exist while the handlers go.
    ~ThemeEventTest() override {
        for (GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    // Both switches are set before the single refresh, so listeners hear the final pair once and
    // no state in between.
    void Switch(bool dark, bool colorBlind) {
        dataService->SetIsDarkModeEnabled(dark);
        dataService->SetIsColorBlindModeEnabled(colorBlind);
        theme->RefreshTheme();
    }
    // A handler whose entries write "+" (enabled) or "-" (disabled) into their place of `marks`.
    ui::ThemeHandlerEvent& Handler(const std::vector<std::pair<ThemeType, bool>>& entries) {
        auto& handler = GameObject::Create("events").AddComponent<ui::ThemeHandlerEvent>();
        handler.Construct(core::Optional<ui::ThemeService>(theme), {});
        // Sizes the string to one place per entry, which the listeners below index into. A dot
        // left standing means that neither event of that entry has fired.
        marks.assign(entries.size(), '.');
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto& details = handler.AddThemeDetails(entries[i].first, entries[i].second);
            // The index is copied into the listener, so it still names its own entry after the
            // loop. The handles are kept in the fixture because resetting one ends the listening.
            subscriptions.push_back(details.onThemeEnabled.Add([this, i] { marks[i] = '+'; }));
            subscriptions.push_back(details.onThemeDisabled.Add([this, i] { marks[i] = '-'; }));
        }
        return handler;
    }
    std::shared_ptr<ui::ThemeService> theme;
    std::string marks;
    std::vector<core::Subscription> subscriptions;
};

TEST_F(ThemeEventTest, TheEntryOfTheThemeAndFlagIsEnabledAndEveryOtherDisabled) {
    Handler({{ThemeType::Dark, true}, {ThemeType::Dark, false}, {ThemeType::Light, false}});
    RunFrames(1);
    EXPECT_EQ(marks, "--+") << "the current theme (light) when the handler starts";

    struct Case {
        bool dark, colorBlind;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "+--"},
        {true, false, "-+-"},
        {false, true, "--+"}, // no light colour-blind entry: the light one
        {false, false, "--+"},
    };
    for (const auto& c : cases) {
        // Back to dots before each switch: the last two cases expect the same marks, and without
        // this the last would pass even if no event fired.
        marks.assign(3, '.');
        Switch(c.dark, c.colorBlind);
        EXPECT_EQ(marks, c.expected) << "dark " << c.dark << " colour-blind " << c.colorBlind;
    }
}

TEST_F(ThemeEventTest, WithoutAnEntryOfTheThemeTheFirstEntryAndItsEqualsAreEnabled) {
    // No entry is dark, so in dark mode the first entry, light without the flag, is chosen. The
    // third has the same theme and flag and is enabled with it, while the second differs in its
    // flag and is disabled.
    Handler({{ThemeType::Light, false}, {ThemeType::Light, true}, {ThemeType::Light, false}});
    RunFrames(1);
    Switch(true, false);
    EXPECT_EQ(marks, "+-+");
    Switch(true, true);
    EXPECT_EQ(marks, "+-+") << "the first entry, not the one of the flag, when the theme has none";
}

TEST_F(ThemeEventTest, AHandlerWithoutEntriesOrWithoutListenersDoesNothing) {
    Handler({});
    auto& silent = GameObject::Create("silent").AddComponent<ui::ThemeHandlerEvent>();
    silent.Construct(core::Optional<ui::ThemeService>(theme), {});
    silent.AddThemeDetails(ThemeType::Dark);
    RunFrames(1);
    Switch(true, true);
    // The first handler has no entries, so marks has no places, and the silent handler's one entry
    // has no listeners to write any.
    EXPECT_EQ(marks, "");
}

class SplashImageColorTest : public widgettest::PlayerDataFixture {
protected:
    ~SplashImageColorTest() override {
        for (GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    // The entries are assigned after the component is added but before a frame runs, in time for
    // its start.
    engine::Image& SplashImage(std::vector<ui::ThemeHandlerSplashImageColor::ThemeDetails> details) {
        auto& go = GameObject::Create("splash");
        go.AddComponent<engine::RectTransform>();
        auto& image = go.AddComponent<engine::Image>();
        image.setColor(kUntouched);
        go.AddComponent<ui::ThemeHandlerSplashImageColor>().themeDetails = std::move(details);
        return image;
    }
    // Builds a configuration with this one member set and publishes it through a wrapper object,
    // since the splash handler is not handed one directly.
    void PublishDarkModeDefault(bool dark) {
        const core::Json members = {{"IsDarkModeEnabled", dark}};
        auto configs = std::make_shared<foundation::StandardSetupConfigs>(
            core::FromJson<foundation::StandardSetupConfigData>(members, "test"));
        GameObject::Create("KorvelFrameworkWrapper").AddComponent<foundation::KorvelFrameworkWrapper>().Construct(nullptr, configs);
    }
};

TEST_F(SplashImageColorTest, AFirstStartStoresTheConfiguredDefaultAndTakesItsColour) {
    for (const bool configuredDark : {false, true}) {
        // Removing the key makes this pass a first start too; otherwise the second pass would find
        // the 0 stored by the first.
        engine::PlayerPrefs::DeleteKey(kDarkModeKey);
        PublishDarkModeDefault(configuredDark);
        auto& image = SplashImage({{ThemeType::Light, kLight}, {ThemeType::Dark, kDark}});
        RunFrames(1);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kDarkModeKey, -1), configuredDark ? 1 : 0);
        // On a first start the preference is checked after one frame and the colour after a second
        // one.
        RunFrames(1);
        EXPECT_EQ(image.color(), configuredDark ? kDark : kLight) << "configured dark " << configuredDark;
    }
}

TEST_F(SplashImageColorTest, LaterStartsFollowTheStoredSwitchWhateverTheConfiguration) {
    // The configured default is dark, so the cases that expect light also show that a stored value
    // overrides it.
    PublishDarkModeDefault(true);
    struct Case {
        int stored;
        Color expected;
    };
    // Only a stored 1 is dark.
    const Case cases[] = {{1, kDark}, {0, kLight}, {2, kLight}, {-1, kLight}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetInt(kDarkModeKey, c.stored);
        auto& image = SplashImage({{ThemeType::Dark, kDark}, {ThemeType::Light, kLight}});
        RunFrames(1);
        EXPECT_EQ(image.color(), c.expected) << "stored " << c.stored;
        // The fallback is -9 because -1 is itself one of the stored cases and would hide a deleted
        // key.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(kDarkModeKey, -9), c.stored) << "left as it was";
    }
}

TEST_F(SplashImageColorTest, WithoutAnEntryOfTheThemeTheImageKeepsItsColour) {
    engine::PlayerPrefs::SetInt(kDarkModeKey, 1);
    // Dark is stored but just a light entry exists. Unlike the event handler, the splash image
    // does not fall back to its first entry.
    auto& image = SplashImage({{ThemeType::Light, kLight}});
    RunFrames(1);
    EXPECT_EQ(image.color(), kUntouched);

    auto& go = GameObject::Create("authored");
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Image>().setColor(kLight);
    auto& authored = go.AddComponent<ui::ThemeHandlerSplashImageColor>();
    // Needs the image to be present and coloured already, as the light entry copies its colour. It
    // fills the list at once, without a frame.
    authored.SetInitialValues();
    ASSERT_EQ(authored.themeDetails.size(), 2u);
    EXPECT_EQ(authored.themeDetails[0].color, kLight) << "the image's present colour for light";
    EXPECT_EQ(authored.themeDetails[1].color, Color::FromBytes(0xEB, 0xE3, 0xD9));
}

} // namespace
