#pragma once
// A palette that follows the theme service: resolved from the game's colour table for the current theme
// and colour-blind mode, and resolved again (listeners told) on every change the service announces.
// Derived supplies `static PaletteT Resolve(const ui::ThemeColorTable&, ui::ThemeType, bool)`.
#include <functional>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/math/Color.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeType.h"

namespace foundation {
struct ContentFolder;
}
namespace ui {
class ThemeService;
}

namespace board {

namespace theme_detail {
// The given table, else the one under the content folder, else an empty one.
ui::ThemeColorTable LoadTable(const std::shared_ptr<ui::ThemeColorTable>& table,
                              const std::shared_ptr<foundation::ContentFolder>& content);
// Adds `onChange` to the service's theme changes and reads its current pair into theme/colorBlind.
core::Subscription Follow(ui::ThemeService& service, std::function<void(ui::ThemeType, bool)> onChange,
                          ui::ThemeType& theme, bool& colorBlind);
} // namespace theme_detail

// The table's colour for the pair, else `fallback(name, theme)`.
engine::Color PickThemeColor(const ui::ThemeColorTable& table, const std::string& name, ui::ThemeType theme,
                             bool colorBlind, engine::Color (*fallback)(const std::string&, ui::ThemeType));

template <class Derived, class PaletteT> class ThemedPalette {
public:
    using Inject = core::Deps<core::Optional<ui::ThemeService>, core::Optional<ui::ThemeColorTable>,
                              core::Optional<foundation::ContentFolder>>;
    // Without a table the built-in light colours serve; without a service the theme stays light.
    ThemedPalette(std::shared_ptr<ui::ThemeService> themeService, std::shared_ptr<ui::ThemeColorTable> table,
                  std::shared_ptr<foundation::ContentFolder> content)
        : themeService_(std::move(themeService)), table_(theme_detail::LoadTable(table, content)) {
        if (themeService_)
            themeChanged_ = theme_detail::Follow(
                *themeService_, [this](ui::ThemeType t, bool cb) { Apply(t, cb); }, theme_, colorBlind_);
        palette_ = Derived::Resolve(table_, theme_, colorBlind_);
    }
    explicit ThemedPalette(ui::ThemeColorTable table = {}) : table_(std::move(table)) {
        palette_ = Derived::Resolve(table_, theme_, colorBlind_);
    }
    ThemedPalette(const ThemedPalette&) = delete;
    ThemedPalette& operator=(const ThemedPalette&) = delete;

    const PaletteT& Palette() const { return palette_; }
    ui::ThemeType Theme() const { return theme_; }
    bool IsColorBlind() const { return colorBlind_; }

    // Recomputes the palette and tells the listeners.
    void Apply(ui::ThemeType theme, bool colorBlind) {
        theme_ = theme;
        colorBlind_ = colorBlind;
        palette_ = Derived::Resolve(table_, theme_, colorBlind_);
        OnPaletteChanged.Invoke(palette_);
    }
    core::Event<const PaletteT&> OnPaletteChanged;

private:
    std::shared_ptr<ui::ThemeService> themeService_;
    ui::ThemeColorTable table_;
    PaletteT palette_;
    ui::ThemeType theme_ = ui::ThemeType::Light;
    bool colorBlind_ = false;
    core::Subscription themeChanged_;
};

} // namespace board
