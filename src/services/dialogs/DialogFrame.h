#pragma once
// The frame of the stand-ins' own dialogs (the store's confirmation, the web shop's checkout card):
// a canvas above every game canvas with a dimmed background and a white rounded panel.
#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace services::dialogs {

inline constexpr int DialogSortingOrder = 31000; // above every game canvas and the framework popups

struct DialogFrame {
    engine::GameObject* root = nullptr;
    engine::RectTransform* panel = nullptr;
};

DialogFrame MakeDialogFrame(const std::string& name, engine::Vector2 panelPosition, engine::Vector2 panelSize);

} // namespace services::dialogs
