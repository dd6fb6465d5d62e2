/*
 * Runs the splash handler on a real scene with the shipped string tables and checks which tip ends
 * up in its label. Each test makes a localization service for one language, builds a splash around
 * it, and runs a frame so that the handler starts and writes its text. Tests can pass a seed,
 * which makes the pick repeatable. The label must be read after that frame, because until then it
 * still shows its layout text.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationSettings.h"
#include "screens/splash/SplashScreenHandler.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// These are string keys and not display texts: the tests look each one up in the "UI" table. The
// set comparisons need the English texts to differ from one another.
const std::vector<std::string> kShippedTips = {"loading-tip-1", "loading-tip-2", "loading-tip-3", "loading-tip-4",
                                               "loading-tip-5", "loading-tip-6", "loading-tip-7", "loading-tip-8"};

class SplashScreenHandlerTest : public testsupport::SceneFixture {
protected:
    // The folder member is built before this body runs, so its path is ready here. Everything the
    // services persist during a test goes there.
    SplashScreenHandlerTest() { engine::Paths::SetPersistentDataPath(folder.path()); }
    // Only root objects are destroyed here, since children go with their parents. The destroyed
    // check is needed because the list was taken before the loop began removing things. This body
    // runs before the temporary folder and the base fixture are torn down.
    ~SplashScreenHandlerTest() override {
        for (engine::GameObject* o : world.LiveObjects())
            if (!o->IsDestroyed() && !o->transform().parent()) engine::Object::DestroyImmediate(*o);
    }
    // The service the splash makes for itself, in the language stored under "Lang".
    std::shared_ptr<foundation::LocalizationService> Localization(const std::string& code) {
        // The language has to be stored before the service is made, as the service is not told the
        // code in any other way.
        engine::PlayerPrefs::SetString(foundation::LocalizationService::LangPreferenceKey, code);
        auto service = std::make_shared<foundation::LocalizationService>(
            std::make_shared<core::SignalBus>(), std::make_shared<foundation::LocalizationSettings>(
                                                     foundation::LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR)));
        // A frame passes before the service is handed out, because callers look strings up in it
        // straight away.
        RunFrames(1);
        return service;
    }
    // A splash with a tip label showing `layoutText`; its handler starts on the next frame.
    engine::Text& Splash(std::shared_ptr<foundation::LocalizationService> localization, std::vector<std::string> tips,
                         std::optional<std::uint32_t> seed = std::nullopt, const std::string& layoutText = "") {
        auto& go = engine::GameObject::Create("Splash");
        go.AddComponent<engine::RectTransform>();
        auto& text = go.AddComponent<engine::Text>();
        text.setText(layoutText);
        // The label, tips, service and seed are all set before the next frame, which is when the
        // handler reads them. The label already holds its layout text by then, so a test can tell
        // an untouched label from a written one.
        auto& handler = go.AddComponent<screens::SplashScreenHandler>();
        handler.loadingTipText = &text;
        handler.loadingTips = std::move(tips);
        handler.Construct(std::move(localization), seed);
        return text;
    }
    test::TempFolder folder;
};

TEST_F(SplashScreenHandlerTest, EveryShippedTipIsPickedInTurnAndShownInThePlayersLanguage) {
    auto english = Localization("en");
    std::set<std::string> englishTexts;
    for (const auto& key : kShippedTips) englishTexts.insert(english->GetLocalizedString(key, "UI"));
    ASSERT_EQ(englishTexts.size(), kShippedTips.size()) << "eight different tips";

    std::set<std::string> shown;
    // The seeds are fixed, so the result is the same on each run. With eight equally likely tips,
    // 80 independent picks would miss some tip with a chance of about 8 * (7/8)^80, or 0.0002.
    for (std::uint32_t seed = 0; seed < 80; ++seed) {
        auto& text = Splash(english, kShippedTips, seed);
        RunFrames(1);
        EXPECT_TRUE(englishTexts.count(text.text())) << "seed " << seed << ": " << text.text();
        shown.insert(text.text());
    }
    EXPECT_EQ(shown.size(), kShippedTips.size()) << "a uniform pick reaches every tip in 80 starts";

    for (const char* code : {"fr", "de", "it", "pt", "es"}) {
        auto localization = Localization(code);
        for (const auto& key : kShippedTips) {
            const auto text = localization->GetLocalizedString(key, "UI");
            // Two failures are ruled out here: getting the bare key back, and getting the English
            // text in place of a translation.
            EXPECT_NE(text, key) << code;
            EXPECT_FALSE(englishTexts.count(text)) << code << " " << key << " falls back to English";
        }
        auto& label = Splash(localization, kShippedTips, 3);
        RunFrames(1);
        EXPECT_NE(label.text(), "") << code;
        EXPECT_FALSE(englishTexts.count(label.text())) << code;
    }
}

TEST_F(SplashScreenHandlerTest, WithoutTipsOrLabelTheSplashKeepsItsLayout) {
    auto& untouched = Splash(Localization("en"), {}, std::nullopt, "Loading");
    auto& go = engine::GameObject::Create("NoLabel");
    // This handler has tips but no label, so the test only asks that it gets through its start
    // without one.
    auto& handler = go.AddComponent<screens::SplashScreenHandler>();
    handler.loadingTips = kShippedTips;
    handler.Construct(Localization("en"));
    RunFrames(2);
    EXPECT_EQ(untouched.text(), "Loading");
}

TEST_F(SplashScreenHandlerTest, TheSameSeedShowsTheSameTipAndTheSharedRandomSourceIsLeftAlone) {
    auto english = Localization("en");
    // The shared source is reset to the same state after the expected draw is noted. If either
    // splash drew from it, the last draw of this test would come out as a later number in the
    // sequence.
    engine::Random::InitState(11);
    const int expected = engine::Random::Range(0, 1000000);
    engine::Random::InitState(11);
    auto& first = Splash(english, kShippedTips, 7);
    auto& second = Splash(english, kShippedTips, 7);
    RunFrames(1);
    EXPECT_EQ(first.text(), second.text());
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected) << "a scripted run's later draws do not move";
}

} // namespace
