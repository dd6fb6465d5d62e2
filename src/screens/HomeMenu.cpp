#include "screens/HomeMenu.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace screens {

HomeMenu& MakeHomeMenu(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("HomeMenu", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(engine::Color::FromBytes(0xEB, 0xE3, 0xD9));
    backdrop.setRaycastTarget(false);
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);

    auto& title =
        engine::MakeUiElement("Title", rt, {0, 300}, {1000, 200}).gameObject().AddComponent<engine::Text>();
    title.setText("Pellum");
    title.setFontSize(140);
    title.setColor(engine::Color::FromBytes(0x2C, 0x3E, 0x50));
    title.setAlignment(engine::TextAlignment::Center);
    title.setRaycastTarget(false);

    auto& menu = root.AddComponent<HomeMenu>();
    root.SetActive(false);
    return menu;
}

} // namespace screens
