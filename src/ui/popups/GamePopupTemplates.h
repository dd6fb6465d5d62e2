#pragma once
// Registers the templates of the UI's own popups under "Popups/" + their type name (loading,
// transition, touch blocker, no connection, confetti, settings, language), each unless the world has
// one of that name already.
namespace ui {

void EnsureUiPopupTemplates();

} // namespace ui
