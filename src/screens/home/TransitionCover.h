#pragma once
// The hand-over from the home screen to a level: the transition popup covers the screen, the menus
// go, `start` runs, and five frames later the cover lifts. It lifts also when `start` fails (logged
// under `who`), so the player is never left under it.
#include <functional>
#include <memory>
#include <string>

#include "core/tasks/Task.h"

namespace ui {
class MenuService;
class PopupService;
} // namespace ui

namespace screens {

inline constexpr int kFramesAfterLevelStart = 5;

core::Task<void> HandOverUnderCover(std::shared_ptr<ui::PopupService> popups, std::shared_ptr<ui::MenuService> menus,
                                    std::function<core::Task<void>()> start, std::string who);

} // namespace screens
