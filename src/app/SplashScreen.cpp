/*
 * Decorates an already built loading canvas in two stages. First the background and the texts get
 * theme handlers, each holding a light and a dark colour; then a tip label is created and given to
 * a splash handler together with its tip keys and a localization service of its own. Parts that
 * are missing are skipped, and only a missing canvas is logged as an error.
 */
#include "app/SplashScreen.h"

#include <memory>
#include <string>

#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/LocalizationSettings.h"
#include "screens/splash/SplashScreenHandler.h"
#include "ui/theme/ThemeHandlerSplashImageColor.h"
#include "ui/theme/ThemeHandlerSplashTextColor.h"
#include "ui/theme/ThemeType.h"

namespace app {

namespace {
using engine::Color;
using ui::ThemeType;

// The keys built from this run from loading-tip-1 to loading-tip-8, so a change here needs
// matching entries in the string tables.
constexpr int kLoadingTipCount = 8;
const Color kDarkText = Color::FromBytes(0xEB, 0xE3, 0xD9);

// Takes the text's present colour as its light colour, so the text must already have its final
// light colour when this is called.
void FollowTheme(engine::Text& text) {
    text.gameObject().AddComponent<ui::ThemeHandlerSplashTextColor>().themeDetails = {
        {ThemeType::Light, text.color()}, {ThemeType::Dark, kDarkText}};
}

// Null both when the path does not exist and when the object there carries no text, so callers
// need one test only.
engine::Text* FindText(engine::Transform& root, const std::string& path) {
    auto* found = root.Find(path);
    return found ? found->gameObject().GetComponent<engine::Text>() : nullptr;
}
} // namespace

void AddSplashScreen(engine::Scene scene, const std::filesystem::path& contentDir,
                     std::optional<std::uint32_t> tipSeed) {
    engine::GameObject* canvas = nullptr;
    // The loop does not stop at a match: of several roots with this name, the last is used.
    for (auto* root : scene.GetRootGameObjects())
        if (root->name() == "LoadingCanvas") canvas = root;
    if (!canvas) {
        core::Log::Error("SplashScreen: the loading scene has no LoadingCanvas");
        return;
    }
    auto& root = canvas->transform();

    if (auto* background = root.Find("Background")) {
        // The light gradient as it is; dark, the same gradient tinted down to the game's dark ground.
        background->gameObject().AddComponent<ui::ThemeHandlerSplashImageColor>().themeDetails = {
            {ThemeType::Light, Color::white()}, {ThemeType::Dark, Color::FromBytes(0x2C, 0x2B, 0x2A)}};
    }
    for (const char* path : {"SafeArea/Title", "SafeArea/LoadingText"})
        if (auto* text = FindText(root, path)) FollowTheme(*text);

    auto* safeArea = root.Find("SafeArea");
    // Without a safe area there is no place for a tip, so no handler is added either; the theme
    // handlers above are already in place by then.
    if (!safeArea) return;
    // Starts empty, as the text is known only once the handler has picked a key and looked it up.
    auto& tip = engine::MakeLabel("LoadingTip", *safeArea, "", {0, -760}, {900, 160}, 38,
                                  Color::FromBytes(0x34, 0x49, 0x5E));
    tip.setRaycastTarget(false);
    FollowTheme(tip);

    auto& handler = canvas->AddComponent<screens::SplashScreenHandler>();
    // The label and the keys are set before Construct, so that the handler has them whichever
    // moment it picks the tip.
    handler.loadingTipText = &tip;
    for (int i = 1; i <= kLoadingTipCount; ++i) handler.loadingTips.push_back("loading-tip-" + std::to_string(i));
    // The splash comes before the main scene's services: it reads the string tables on its own, in the
    // language the game will start in.
    auto settings = std::make_shared<foundation::LocalizationSettings>(
        foundation::LocalizationSettings::TablesFolder(contentDir));
    // The signal bus is made just for this service, so the splash shares no signals with the
    // services the game builds later.
    handler.Construct(std::make_shared<foundation::LocalizationService>(std::make_shared<core::SignalBus>(), settings),
                      tipSeed);
}

} // namespace app
