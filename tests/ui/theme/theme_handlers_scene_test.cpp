#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"
#include "foundation/widgets/PlayerDataFixture.h"
#include "ui/theme/ThemeChangedSignal.h"
#include "ui/theme/ThemeColors.h"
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

class ThemeHandlersTest : public widgettest::PlayerDataFixture {
protected:
    ThemeHandlersTest() {
        theme = std::make_shared<ui::ThemeService>();
        theme->Construct(core::Optional<foundation::DataService>(dataService));
        theme->Initialize();
    }
    ~ThemeHandlersTest() override {
        for (GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    void Switch(bool dark, bool colorBlind) {
        dataService->SetIsDarkModeEnabled(dark);
        dataService->SetIsColorBlindModeEnabled(colorBlind);
        theme->RefreshTheme();
    }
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
    for (const auto& c : cases) {
        Switch(c.dark, c.colorBlind);
        EXPECT_EQ(text.color(), c.expected) << "dark " << c.dark << " colour-blind " << c.colorBlind;
    }
}

TEST_F(ThemeHandlersTest, EveryColourHandlerRecoloursItsTargetAndALoneEntryServesBothThemes) {
    auto& cameraObject = GameObject::Create("camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    Handler<ui::ThemeHandlerCameraColor>(cameraObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    auto& imageObject = GameObject::Create("image");
    imageObject.AddComponent<engine::RectTransform>();
    auto& image = imageObject.AddComponent<engine::Image>();
    Handler<ui::ThemeHandlerImageColor>(imageObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    auto& spriteObject = GameObject::Create("sprite");
    auto& renderer = spriteObject.AddComponent<engine::SpriteRenderer>();
    Handler<ui::ThemeHandlerSpriteColor>(spriteObject).themeDetails = {{ThemeType::Light, kYellow, false}};
    RunFrames(1);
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
    rect.setSizeDelta({100, 100});
    auto& image = imageObject.AddComponent<engine::Image>();
    auto& imageHandler = Handler<ui::ThemeHandlerImage>(imageObject);
    imageHandler.setNativeSize = true;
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
    handler.themeDetails.push_back({ThemeType::Light, &a, true});
    handler.themeDetails.push_back({ThemeType::Light, &b, false});
    RunFrames(1);
    EXPECT_TRUE(a.activeSelf());
    EXPECT_TRUE(b.activeSelf());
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
    auto& empty = Handler<ui::ThemeHandlerTextColor>(go);
    auto& other = GameObject::Create("other");
    auto& otherText = other.AddComponent<engine::Text>();
    auto& handler = Handler<ui::ThemeHandlerTextColor>(other);
    handler.themeDetails = {{ThemeType::Light, kWhite, false}, {ThemeType::Dark, kYellow, false}};
    RunFrames(1);
    EXPECT_EQ(text.color(), kGrey) << "an empty list changes nothing";
    (void)empty;

    handler.setEnabled(false);
    Switch(true, false);
    EXPECT_EQ(otherText.color(), kYellow) << "a disabled handler is still recoloured";

    std::vector<std::pair<ThemeType, bool>> seen;
    theme->OnThemeChanged.Add([&](ThemeType t, bool blind) { seen.emplace_back(t, blind); }).Forget();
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
    handler.SetInitialValues();
    ASSERT_EQ(handler.themeDetails.size(), 2u);
    EXPECT_EQ(handler.themeDetails[0].themeType, ThemeType::Light);
    EXPECT_EQ(handler.themeDetails[0].color, ui::ThemeColor("#4C4C4C"));
    EXPECT_EQ(handler.themeDetails[1].themeType, ThemeType::Dark);
    EXPECT_EQ(handler.themeDetails[1].color, Color::FromBytes(0xEB, 0xE3, 0xD9));

    const ui::ThemeChangedSignal change(ThemeType::Dark, true);
    EXPECT_EQ(change.CurrentThemeType, ThemeType::Dark);
    EXPECT_TRUE(change.IsColorBlind);
}

TEST_F(ThemeHandlersTest, ASplashTextFixesTheDarkModeDefaultOnAFirstStart) {
    engine::PlayerPrefs::DeleteKey(foundation::DataService::DarkModePreferenceKey);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(foundation::DataService::DarkModePreferenceKey));
    auto& go = GameObject::Create("splash");
    auto& text = go.AddComponent<engine::Text>();
    auto& splash = go.AddComponent<ui::ThemeHandlerSplashTextColor>();
    splash.SetInitialValues();
    RunFrames(2);
    // The configuration's built-in default is dark.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(foundation::DataService::DarkModePreferenceKey, -1), 1);
    EXPECT_EQ(text.color(), ui::ThemeColor("#EBE3D9"));

    engine::PlayerPrefs::SetInt(foundation::DataService::DarkModePreferenceKey, 0);
    auto& later = GameObject::Create("splash2");
    auto& laterText = later.AddComponent<engine::Text>();
    later.AddComponent<ui::ThemeHandlerSplashTextColor>().themeDetails = {{ThemeType::Dark, kGrey},
                                                                          {ThemeType::Light, kYellow}};
    RunFrames(1);
    EXPECT_EQ(laterText.color(), kYellow) << "later starts read the stored switch";
}

} // namespace
