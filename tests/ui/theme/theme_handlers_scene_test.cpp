/*
 * Checks the components that apply a theme to text, cameras, images, sprites and whole objects,
 * together with the event and splash handlers. Most tests add a handler, give it the shared theme
 * service and a list of entries, and run a frame so that it starts and applies the current theme.
 * Switch then changes the stored switches and refreshes the service, which reaches the handlers
 * through OnThemeChanged. How an entry is picked when none matches exactly differs between
 * handlers, and many of the cases are about that. Splash handlers work without the service, from
 * the stored preference or the configured default.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/JsonReader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/widgets/PlayerDataFixture.h"
#include "ui/theme/ThemeChangedSignal.h"
#include "ui/theme/ThemeColors.h"
#include "ui/theme/ThemeHandlerEvent.h"
#include "ui/theme/ThemeHandlerSplashImageColor.h"
#include "ui/theme/ThemeHandlerSplashTextColor.h"
#include "ui/theme/ThemeHandlers.h"
#include "ui/theme/ThemeService.h"

using engine::Color;
using engine::GameObject;
using ui::ThemeType;

namespace {

const Color kWhite = Color::white();
const Color kYellow{1, 1, 0, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Shared base of the fixtures here: a theme service built on the fixture's data service and
// initialised before a test adds its handlers. The theme starts out light.
class ThemeHandlersTest : public widgettest::PlayerDataFixture {
protected:
    ThemeHandlersTest() {
        theme = std::make_shared<ui::ThemeService>();
        theme->Construct(core::Optional<foundation::DataService>(dataService));
        theme->Initialize();
    }
    // Child objects are left to go with their roots. As a destructor body runs before the members
    // are released, the service is still there while the handlers are destroyed.
    ~ThemeHandlersTest() override {
        for (GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    // The service keeps its old theme until it is refreshed, so the refresh must come last; placed
    // earlier, it would announce the old values.
    void Switch(bool dark, bool colorBlind) {
        dataService->SetIsDarkModeEnabled(dark);
        dataService->SetIsColorBlindModeEnabled(colorBlind);
        theme->RefreshTheme();
    }
    // Constructs the handler before its entries exist. That is fine as long as the caller fills
    // them in before the next frame, when the handler starts and first reads them.
    template <typename H> H& Handler(GameObject& go) {
        auto& handler = go.AddComponent<H>();
        handler.Construct(core::Optional<ui::ThemeService>(theme), {});
        return handler;
    }
    std::shared_ptr<ui::ThemeService> theme;
};

TEST_F(ThemeHandlersTest, AColourEntryOfTheColourBlindModeWinsOnlyInThatMode) {
    auto& go = GameObject::Create("text");
    auto& text = go.AddComponent<engine::Text>();
    auto& handler = Handler<ui::ThemeHandlerTextColor>(go);
    // Light has an entry for each flag and dark just the plain one. So light with the flag gives
    // yellow, and dark with the flag finds no exact match and takes the plain dark grey.
    handler.themeDetails = {{ThemeType::Light, kWhite, false},
                            {ThemeType::Light, kYellow, true},
                            {ThemeType::Dark, kGrey, false}};
    RunFrames(1);
    EXPECT_EQ(text.color(), kWhite) << "applied when it starts";

    struct Case {
        bool dark, colorBlind;
        Color expected;
    };
    const Case cases[] = {
        {false, true, kYellow},
        {true, true, kGrey}, // no dark colour-blind entry: the dark one
        {true, false, kGrey},
        {false, false, kWhite},
    };
    // The cases run on one handler in sequence, so the last one also shows that white returns
    // after the other colours were applied.
    for (const auto& c : cases) {
        Switch(c.dark, c.colorBlind);
        EXPECT_EQ(text.color(), c.expected) << "dark " << c.dark << " colour-blind " << c.colorBlind;
    }
}

TEST_F(ThemeHandlersTest, EveryColourHandlerRecoloursItsTargetAndALoneEntryServesBothThemes) {
    auto& cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Each of the three handlers gets a single light entry. In dark mode nothing matches the
    // theme, and the lone entry is used for it as well.
    Handler<ui::ThemeHandlerCameraColor>(cameraObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    auto& imageObject = GameObject::Create("image");
    imageObject.AddComponent<engine::RectTransform>();
    auto& image = imageObject.AddComponent<engine::Image>();
    Handler<ui::ThemeHandlerImageColor>(imageObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    auto& spriteObject = GameObject::Create("sprite");
    auto& renderer = spriteObject.AddComponent<engine::SpriteRenderer>();
    Handler<ui::ThemeHandlerSpriteColor>(spriteObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    RunFrames(1);
    // The colour is checked after the switch to dark, so leaving the theme must not reset a target
    // to some other colour.
    Switch(true, false);
    EXPECT_EQ(camera.backgroundColor(), kYellow);
    EXPECT_EQ(image.color(), kYellow);
    EXPECT_EQ(renderer.color(), kYellow);
}

TEST_F(ThemeHandlersTest, SpriteEntriesWithoutASpriteKeepTheImageButClearTheRenderer) {
    auto texture = engine::Texture2D::Create(8, 4);
    auto light = engine::Sprite::Create(texture);
    auto& imageObject = GameObject::Create("image");
    auto& rect = imageObject.AddComponent<engine::RectTransform>();
    // A size the 8 by 4 texture does not suggest, so that taking over the sprite's native size
    // shows up as a change of width.
    rect.setSizeDelta({100, 100});
    auto& image = imageObject.AddComponent<engine::Image>();
    auto& imageHandler = Handler<ui::ThemeHandlerImage>(imageObject);
    imageHandler.setNativeSize = true;
    // The dark entry exists but has a null sprite. The image handler skips such an entry, while
    // the sprite renderer handler below assigns the null and so shows nothing.
    imageHandler.themeDetails = {{ThemeType::Light, light, false}, {ThemeType::Dark, nullptr, false}};
    auto& spriteObject = GameObject::Create("sprite");
    auto& renderer = spriteObject.AddComponent<engine::SpriteRenderer>();
    Handler<ui::ThemeHandlerSprite>(spriteObject).themeDetails = {{ThemeType::Light, light, false},
                                                                  {ThemeType::Dark, nullptr, false}};
    RunFrames(1);
    EXPECT_EQ(image.sprite(), light);
    EXPECT_EQ(renderer.sprite(), light);
    EXPECT_NE(rect.sizeDelta().x, 100) << "native size taken from the sprite";

    Switch(true, false);
    EXPECT_EQ(image.sprite(), light) << "a dark entry without a sprite keeps the light one";
    EXPECT_EQ(renderer.sprite(), nullptr);
}

TEST_F(ThemeHandlersTest, TheObjectHandlerShowsTheObjectsOfTheThemeWhateverTheirColourBlindFlag) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("A", root);
    auto& b = GameObject::Create("B", root);
    auto& handler = Handler<ui::ThemeHandlerObject>(root);
    // The two light entries differ in their flag. A handler that picks a single entry would show
    // one of the objects; this one goes by the theme alone and shows both.
    handler.themeDetails.push_back({ThemeType::Light, &a, true});
    handler.themeDetails.push_back({ThemeType::Light, &b, false});
    RunFrames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
    // No entry is dark, so both objects are hidden: there is no fallback to the first entry as
    // with the colour handlers. The handler sits on the parent, which stays active, and brings
    // them back below.
    Switch(true, true);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    Switch(false, false);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
}

TEST_F(ThemeHandlersTest, HandlersFollowChangesWhileDisabledUntilDestroyedAndIgnoreEmptyLists) {
    auto& go = GameObject::Create("text");
    auto& text = go.AddComponent<engine::Text>();
    text.setColor(kGrey);
    // Has no entries, so starting it must leave the grey set above in place.
    auto& empty = Handler<ui::ThemeHandlerTextColor>(go);
    auto& other = GameObject::Create("other");
    auto& otherText = other.AddComponent<engine::Text>();
    auto& handler = Handler<ui::ThemeHandlerTextColor>(other);
    handler.themeDetails = {{ThemeType::Light, kWhite, false}, {ThemeType::Dark, kYellow, false}};
    RunFrames(1);
    EXPECT_EQ(text.color(), kGrey) << "an empty list changes nothing";
    (void)empty;

    // Disabled after its first frame, so its start has already run. The switch below shows that it
    // goes on listening for theme changes, which matters for handlers on objects that are off when
    // the theme changes.
    handler.setEnabled(false);
    Switch(true, false);
    EXPECT_EQ(otherText.color(), kYellow) << "a disabled handler is still recoloured";

    std::vector<std::pair<ThemeType, bool>> seen;
    // Forget gives up the handle, so this listener stays with the service. It holds a reference to
    // the local list, so no refresh may follow once the test body has ended.
    theme->OnThemeChanged.Add([&](ThemeType t, bool blind) { seen.emplace_back(t, blind); }).Forget();
    // A frame runs between the destruction and the next refresh, so that the handler is gone by
    // the time the listeners are called.
    engine::Object::Destroy(other);
    RunFrames(1);
    Switch(true, true);
    ASSERT_EQ(seen.size(), 1u) << "the destroyed handler left the listeners";
    EXPECT_EQ(seen[0], std::make_pair(ThemeType::Dark, true));
}

TEST_F(ThemeHandlersTest, TheAuthoringAidGivesALightAndADarkEntry) {
    auto& go = GameObject::Create("text");
    go.AddComponent<engine::Text>();
    auto& handler = Handler<ui::ThemeHandlerTextColor>(go);
    // Fills the list directly, with neither a frame nor a theme change needed: dark grey text for
    // light and a pale colour for dark.
    handler.SetInitialValues();
    ASSERT_EQ(handler.themeDetails.size(), 2u);
    EXPECT_EQ(handler.themeDetails[0].themeType, ThemeType::Light);
    EXPECT_EQ(handler.themeDetails[0].color, ui::ThemeColor("#4C4C4C"));
    EXPECT_EQ(handler.themeDetails[1].themeType, ThemeType::Dark);
    EXPECT_EQ(handler.themeDetails[1].color, Color::FromBytes(0xEB, 0xE3, 0xD9));

    // The signal carries the same pair that OnThemeChanged passes on: the theme, then the
    // colour-blind flag.
    const ui::ThemeChangedSignal change(ThemeType::Dark, true);
    EXPECT_EQ(change.CurrentThemeType, ThemeType::Dark);
    EXPECT_TRUE(change.IsColorBlind);
}

TEST_F(ThemeHandlersTest, ASplashTextFixesTheDarkModeDefaultOnAFirstStart) {
    // With the key removed, and no configuration published in this test, the splash text has to
    // rely on the built-in default.
    engine::PlayerPrefs::DeleteKey(foundation::DataService::DarkModePreferenceKey);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(foundation::DataService::DarkModePreferenceKey));
    auto& go = GameObject::Create("splash");
    auto& text = go.AddComponent<engine::Text>();
    auto& splash = go.AddComponent<ui::ThemeHandlerSplashTextColor>();
    // Supplies the light and dark entries for this text; the pale dark one is the colour expected
    // below.
    splash.SetInitialValues();
    RunFrames(2);
    // The configuration's built-in default is dark.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(foundation::DataService::DarkModePreferenceKey, -1), 1);
    EXPECT_EQ(text.color(), ui::ThemeColor("#EBE3D9"));

    // Stores the opposite of what the first start chose, so the second text can turn out light
    // just by reading this value.
    engine::PlayerPrefs::SetInt(foundation::DataService::DarkModePreferenceKey, 0);
    auto& later = GameObject::Create("splash2");
    auto& laterText = later.AddComponent<engine::Text>();
    // Dark is listed first, so the expected yellow cannot come from simply taking the first entry.
    later.AddComponent<ui::ThemeHandlerSplashTextColor>().themeDetails = {{ThemeType::Dark, kGrey},
                                                                          {ThemeType::Light, kYellow}};
    RunFrames(1);
    EXPECT_EQ(laterText.color(), kYellow) << "later starts read the stored switch";
}

// The event handler's entries write "+" (enabled) or "-" (disabled) into their place of `marks`.
class ThemeEventTest : public ThemeHandlersTest {
protected:
    ui::ThemeHandlerEvent& EventHandler(const std::vector<std::pair<ThemeType, bool>>& entries) {
        auto& handler = Handler<ui::ThemeHandlerEvent>(GameObject::Create("events"));
        // Gives each entry one place, which its two listeners overwrite by index. It has to happen
        // before a frame runs, as the handler's start already fires events.
        marks.assign(entries.size(), '.');
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto& details = handler.AddThemeDetails(entries[i].first, entries[i].second);
            // Both listeners copy the index but reach marks through the fixture. The handles are
            // stored there too, so they outlast this call.
            subscriptions.push_back(details.onThemeEnabled.Add([this, i] { marks[i] = '+'; }));
            subscriptions.push_back(details.onThemeDisabled.Add([this, i] { marks[i] = '-'; }));
        }
        return handler;
    }
    std::string marks;
    std::vector<core::Subscription> subscriptions;
};

TEST_F(ThemeEventTest, TheEntryOfTheThemeAndFlagIsEnabledAndEveryOtherDisabled) {
    // The light entry comes last, so its mark at the start shows a real match and not a fallback
    // to the first entry.
    EventHandler({{ThemeType::Dark, true}, {ThemeType::Dark, false}, {ThemeType::Light, false}});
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
        // Clears the marks of the previous case, so that each expected string is made up of calls
        // from this switch alone.
        marks.assign(3, '.');
        Switch(c.dark, c.colorBlind);
        EXPECT_EQ(marks, c.expected) << "dark " << c.dark << " colour-blind " << c.colorBlind;
    }
}

TEST_F(ThemeEventTest, WithoutAnEntryOfTheThemeTheFirstEntryAndItsEqualsAreEnabled) {
    // In dark mode the choice falls on the first entry, and the entries with its theme and flag
    // are enabled with it: places one and three.
    EventHandler({{ThemeType::Light, false}, {ThemeType::Light, true}, {ThemeType::Light, false}});
    RunFrames(1);
    Switch(true, false);
    EXPECT_EQ(marks, "+-+");
    // The flag now matches the second entry, but it is not consulted once the theme has no entry,
    // so the marks are the same as before.
    Switch(true, true);
    EXPECT_EQ(marks, "+-+") << "the first entry, not the one of the flag, when the theme has none";
}

TEST_F(ThemeEventTest, AHandlerWithoutEntriesOrWithoutListenersDoesNothing) {
    EventHandler({});
    // One entry with nothing attached to either event: firing them must be harmless.
    Handler<ui::ThemeHandlerEvent>(GameObject::Create("silent")).AddThemeDetails(ThemeType::Dark);
    RunFrames(1);
    Switch(true, true);
    EXPECT_EQ(marks, "");
}

// Must differ from the yellow and grey used as entry colours here, or an unchanged image could not
// be told from a recoloured one.
const Color kUntouched{0.1f, 0.6f, 0.9f, 1};

// Takes the cleanup of roots from its base. The splash handlers are added without Construct, so
// the base's theme service plays no part in their colour.
class SplashImageColorTest : public ThemeHandlersTest {
protected:
    // Colours the image before the handler is added, so that a handler that finds no entry leaves
    // a recognisable colour behind.
    engine::Image& SplashImage(std::vector<ui::ThemeHandlerSplashImageColor::ThemeDetails> details) {
        auto& go = GameObject::Create("splash");
        go.AddComponent<engine::RectTransform>();
        auto& image = go.AddComponent<engine::Image>();
        image.setColor(kUntouched);
        go.AddComponent<ui::ThemeHandlerSplashImageColor>().themeDetails = std::move(details);
        return image;
    }
    // The configuration is parsed from JSON with this single member, then made available through a
    // wrapper object in the scene.
    void PublishDarkModeDefault(bool dark) {
        const core::Json members = {{"IsDarkModeEnabled", dark}};
        auto configs = std::make_shared<foundation::StandardSetupConfigs>(
            core::FromJson<foundation::StandardSetupConfigData>(members, "test"));
        GameObject::Create("KorvelFrameworkWrapper").AddComponent<foundation::KorvelFrameworkWrapper>().Construct(nullptr, configs);
    }
};

TEST_F(SplashImageColorTest, AFirstStartStoresTheConfiguredDefaultAndTakesItsColour) {
    // The test destroys nothing between the passes, so on the second one the configuration
    // published last has to be the one that counts.
    for (const bool configuredDark : {false, true}) {
        // The first pass leaves a 0 in the preferences. Without removing it, the second pass would
        // follow that value and never look at its dark default.
        engine::PlayerPrefs::DeleteKey(foundation::DataService::DarkModePreferenceKey);
        PublishDarkModeDefault(configuredDark);
        auto& image = SplashImage({{ThemeType::Light, kYellow}, {ThemeType::Dark, kGrey}});
        RunFrames(1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(foundation::DataService::DarkModePreferenceKey, -1), configuredDark ? 1 : 0);
        // The stored value is expected after the first frame, the colour just after this second
        // one.
        RunFrames(1);
        EXPECT_EQ(image.color(), configuredDark ? kGrey : kYellow) << "configured dark " << configuredDark;
    }
}

TEST_F(SplashImageColorTest, LaterStartsFollowTheStoredSwitchWhateverTheConfiguration) {
    // Publishes dark as the default, against which the stored 0, 2 and -1 must still come out
    // light.
    PublishDarkModeDefault(true);
    struct Case {
        int stored;
        Color expected;
    };
    // Only a stored 1 is dark.
    const Case cases[] = {{1, kGrey}, {0, kYellow}, {2, kYellow}, {-1, kYellow}};
    for (const auto& c : cases) {
        engine::PlayerPrefs::SetInt(foundation::DataService::DarkModePreferenceKey, c.stored);
        // Nothing is shared between the images, and each starts with its own list after the value
        // is stored, so each case is a fresh later start.
        auto& image = SplashImage({{ThemeType::Dark, kGrey}, {ThemeType::Light, kYellow}});
        RunFrames(1);
        EXPECT_EQ(image.color(), c.expected) << "stored " << c.stored;
        // Reading with a fallback that no case stores shows that the start neither deleted nor
        // rewrote the value, even an odd one such as 2.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(foundation::DataService::DarkModePreferenceKey, -9), c.stored) << "left as it was";
    }
}

TEST_F(SplashImageColorTest, WithoutAnEntryOfTheThemeTheImageKeepsItsColour) {
    // Asks for dark while the list has just a light entry. The other colour handlers would use the
    // lone entry; the splash image stays as it was.
    engine::PlayerPrefs::SetInt(foundation::DataService::DarkModePreferenceKey, 1);
    auto& image = SplashImage({{ThemeType::Light, kYellow}});
    RunFrames(1);
    EXPECT_EQ(image.color(), kUntouched);

    auto& go = GameObject::Create("authored");
    go.AddComponent<engine::RectTransform>();
    go.AddComponent<engine::Image>().setColor(kYellow);
    auto& authored = go.AddComponent<ui::ThemeHandlerSplashImageColor>();
    // Reads the image's colour at the moment of the call, so the yellow has to be set first.
    authored.SetInitialValues();
    ASSERT_EQ(authored.themeDetails.size(), 2u);
    EXPECT_EQ(authored.themeDetails[0].color, kYellow) << "the image's present colour for light";
    EXPECT_EQ(authored.themeDetails[1].color, Color::FromBytes(0xEB, 0xE3, 0xD9));
}

} // namespace
