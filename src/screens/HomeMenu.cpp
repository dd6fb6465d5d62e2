#include "screens/HomeMenu.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "screens/PlayButtonHandler.h"
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundType.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens {

namespace {
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}
} // namespace

HomeMenu& MakeHomeMenu(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("HomeMenu", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));
    backdrop.setRaycastTarget(false);
    Themed<ui::ThemeHandlerImageColor>(root, "Background");
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
    root.AddComponent<ui::ScreenMusic>().musicName = ui::MusicType::Common::Menu;

    auto& title =
        engine::MakeUiElement("Title", rt, {0, 300}, {1000, 200}).gameObject().AddComponent<engine::Text>();
    title.setText("Pellum");
    title.setFontSize(140);
    title.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50));
    title.setAlignment(engine::TextAlignment::Center);
    title.setRaycastTarget(false);
    Themed<ui::ThemeHandlerTextColor>(title.gameObject(), "Title");

    auto& button = engine::MakeTextButton("PlayButton", rt, "Play", {0, -200}, {560, 160},
                                          engine::Color::FromBytes(0x6A, 0xAA, 0x64), 64);
    Themed<ui::ThemeHandlerImageColor>(button.gameObject(), "ButtonPrimary");
    auto& play = button.gameObject().AddComponent<PlayButtonHandler>();
    play.description = "PlayButton";
    if (auto* label = button.transform().Find("Label")) {
        play.playButtonText = label->gameObject().GetComponent<engine::Text>();
        Themed<ui::ThemeHandlerTextColor>(label->gameObject(), "ButtonPrimaryText");
    }

    auto& menu = root.AddComponent<HomeMenu>();
    root.SetActive(false);
    return menu;
}

PlayButtonHandler* FindPlayButton(HomeMenu& menu) {
    return menu.gameObject().GetComponentInChildren<PlayButtonHandler>(true);
}

} // namespace screens
