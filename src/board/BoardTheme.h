#pragma once
// The board's colours for the current theme and colour-blind mode, from the game's colour table: one
// fill per letter state, the typed-letter colour and the board's background. Listeners hear every
// change the theme service announces.
#include <array>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/math/Color.h"
#include "level/TileDefinition.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeType.h"

namespace foundation {
struct ContentFolder;
}
namespace ui {
class ThemeService;
}

namespace board {

// Names in content/theme/colors.json.
struct BoardColorNames {
    static constexpr const char* Background = "Background";
    static constexpr const char* Text = "Text";
    static constexpr const char* EmptyBorder = "TileEmptyBorder";
    static constexpr const char* TypedBorder = "TileTypedBorder";
    static constexpr const char* SelectedBorder = "TileSelectedBorder";
    static constexpr const char* Fill = "TileFill";
    static constexpr const char* Correct = "Correct";
    static constexpr const char* WrongPlace = "WrongPlace";
    static constexpr const char* Absent = "Absent";
};

struct BoardPalette {
    // Indexed by TileStatus.
    std::array<engine::Color, 6> status{};
    engine::Color input = engine::Color::black();
    // Behind a cell's outline.
    engine::Color fill = engine::Color::white();
    engine::Color background = engine::Color::white();

    engine::Color Of(level::TileStatus s) const { return status[static_cast<std::size_t>(s)]; }
};

class BoardTheme {
public:
    using Inject = core::Deps<core::Optional<ui::ThemeService>, core::Optional<ui::ThemeColorTable>,
                              core::Optional<foundation::ContentFolder>>;
    // Without a table the built-in light colours serve; without a service the theme stays light.
    BoardTheme(std::shared_ptr<ui::ThemeService> themeService, std::shared_ptr<ui::ThemeColorTable> table,
               std::shared_ptr<foundation::ContentFolder> content);
    explicit BoardTheme(ui::ThemeColorTable table = {});
    ~BoardTheme();
    BoardTheme(const BoardTheme&) = delete;
    BoardTheme& operator=(const BoardTheme&) = delete;

    const BoardPalette& Palette() const { return palette_; }
    ui::ThemeType Theme() const { return theme_; }
    bool IsColorBlind() const { return colorBlind_; }

    // Recomputes the palette and tells the listeners.
    void Apply(ui::ThemeType theme, bool colorBlind);
    core::Event<const BoardPalette&> OnPaletteChanged;

    static BoardPalette Resolve(const ui::ThemeColorTable& table, ui::ThemeType theme, bool colorBlind);

private:
    std::shared_ptr<ui::ThemeService> themeService_;
    ui::ThemeColorTable table_;
    BoardPalette palette_;
    ui::ThemeType theme_ = ui::ThemeType::Light;
    bool colorBlind_ = false;
    core::EventHandle themeHandle_ = 0;
};

} // namespace board
