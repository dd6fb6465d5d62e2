#include "board/keyboard/KeyboardBuilder.h"

#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/PhysicalKeyboardInput.h"
#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace board {

engine::RectTransform& BuildKeyboard(engine::Transform& parent, core::DiContainer& container) {
    auto handler = container.Resolve<KeyboardHandler>();
    auto& root = engine::MakeUiElement("Keyboard", parent, {0, 0}, {0, 0});
    root.SetAnchors({0, 0}, {1, 0});
    root.setPivot({0.5f, 0});
    // Rows hang from the top edge, so the height can be set once they are built.
    const float height = handler->Build(root);
    root.setSizeDelta({0, height});
    root.setAnchoredPosition({0, 0});
    root.gameObject().AddComponent<PhysicalKeyboardInput>().Construct(handler);
    handler->Initialize();
    return root;
}

} // namespace board
