/*
 * Builds the object tree of one dialog: a root that outlives scene changes and carries the canvas,
 * a half-transparent black background stretched over it, and a panel of the given position and
 * size. The panel comes back empty, next to the root, so the caller hangs its own texts and
 * buttons under it.
 */
#include "services/dialogs/DialogFrame.h"

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace services::dialogs {

DialogFrame MakeDialogFrame(const std::string& name, engine::Vector2 panelPosition, engine::Vector2 panelSize) {
    auto& root = engine::GameObject::Create(name);
    // The store's and the shop's own screens: the game's scenes coming and going do not close them.
    engine::Object::DontDestroyOnLoad(root);
    root.AddComponent<engine::Canvas>().setSortingOrder(DialogSortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    dim.gameObject().AddComponent<engine::Image>().setColor(engine::Color::FromBytes(0, 0, 0, 160));
    auto& panel = engine::MakeUiElement("Panel", root.transform(), panelPosition, panelSize);
    auto& image = panel.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    // Slicing stretches only the middle of the sprite, so the rounded corners keep their shape at
    // whatever panelSize is asked for.
    image.setType(engine::Image::Type::Sliced);
    image.setColor(engine::Color::white());
    return {&root, &panel};
}

} // namespace services::dialogs
