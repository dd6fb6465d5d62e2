/*
 * Finds the colour for a named theme entry, taking it from the table where a detail fits and from
 * the caller's fallback otherwise.
 */
#include "board/ThemedPalette.h"

#include "foundation/root/ContentFolder.h"
#include "ui/theme/ThemeDetails.h"
#include "ui/theme/ThemeService.h"

namespace board {

namespace theme_detail {

ui::ThemeColorTable LoadTable(const std::shared_ptr<ui::ThemeColorTable>& table,
                              const std::shared_ptr<foundation::ContentFolder>& content) {
    // A given table wins over the content folder; with neither, the table is default-made.
    if (table) return *table;
    if (content) return ui::ThemeColorTable(content);
    return {};
}

core::Subscription Follow(ui::ThemeService& service, std::function<void(ui::ThemeType, bool)> onChange,
                          ui::ThemeType& theme, bool& colorBlind) {
    // Subscribes before reading the current values, so no change can slip in between unnoticed.
    auto subscription = service.OnThemeChanged.Add(std::move(onChange));
    theme = service.CurrentTheme();
    colorBlind = service.IsColorBlindModeEnabled();
    return subscription;
}

} // namespace theme_detail

engine::Color PickThemeColor(const ui::ThemeColorTable& table, const std::string& name, ui::ThemeType theme,
                             bool colorBlind, engine::Color (*fallback)(const std::string&, ui::ThemeType)) {
    const auto details = table.Details(name);
    // A null choice means no detail fits this theme and mode.
    if (const auto* d = ui::ChooseThemeDetail(details, theme, colorBlind)) return d->color;
    return fallback(name, theme);
}

} // namespace board
