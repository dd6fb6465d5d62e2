#pragma once
// The entries a theme handler chooses from, one per theme and colour-blind flag, and how it chooses.
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "ui/theme/ThemeType.h"

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace ui {

struct ThemeColorDetail {
    ThemeType themeType = ThemeType::Light;
    engine::Color color = engine::Color::white();
    bool isColorBlind = false;
};

struct ThemeSpriteDetail {
    ThemeType themeType = ThemeType::Light;
    std::shared_ptr<engine::Sprite> sprite;
    bool isColorBlind = false;
};

struct ThemeObjectDetail {
    ThemeType themeType = ThemeType::Light;
    engine::ObjectRef<engine::GameObject> sceneObject;
    bool isColorBlind = false;
};

// The first entry of the theme and flag, else the first of the theme, else the first of all; null
// when there are none. So a colour-blind entry wins only in colour-blind mode, and a theme with one
// entry uses it in both modes.
template <typename Detail>
const Detail* ChooseThemeDetail(const std::vector<Detail>& details, ThemeType themeType, bool isColorBlind) {
    for (const auto& d : details)
        if (d.themeType == themeType && d.isColorBlind == isColorBlind) return &d;
    for (const auto& d : details)
        if (d.themeType == themeType) return &d;
    return details.empty() ? nullptr : &details.front();
}

} // namespace ui
