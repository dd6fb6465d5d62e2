/*
 * Runs the hand-over strictly in order, each await ending before the next step begins. An empty
 * popup service, menu service or start callable skips just its own step.
 */
#include "screens/home/TransitionCover.h"

#include "core/log/Log.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "ui/menus/MenuService.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/TransitionPopupGamePlay.h"

namespace screens {

core::Task<void> HandOverUnderCover(std::shared_ptr<ui::PopupService> popups, std::shared_ptr<ui::MenuService> menus,
                                    std::function<core::Task<void>()> start, std::string who) {
    if (popups) {
        auto cover = popups->Show<ui::TransitionPopupGamePlay>();
        co_await cover;
    }
    if (menus) menus->HideAll(false);
    if (start) {
        auto started = start();
        // Settle turns an exception from the level start into an outcome; thrown on, it would skip
        // the uncovering below.
        auto outcome = co_await core::Tasks::Settle(std::move(started));
        if (!outcome) core::Log::Error(who + ": the level did not load (" + outcome.ErrorText() + ")");
    }
    co_await core::Tasks::DelayFrame(kFramesAfterLevelStart);
    if (popups) {
        auto uncover = popups->Hide<ui::TransitionPopupGamePlay>();
        co_await uncover;
    }
}

} // namespace screens
