/*
 * Switches three lists of layout components on or off together, either directly or after a frame
 * delay begun in Start.
 */
#include "ui/widgets/LayoutGroupHandler.h"

#include "core/tasks/Waits.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace ui {

namespace {
template <typename T> void SetAll(std::vector<engine::ObjectRef<T>>& components, bool enabled) {
    // References whose component is gone are skipped, so the lists may hold stale or empty
    // entries.
    for (auto& ref : components)
        if (auto* component = ref.Get()) component->setEnabled(enabled);
}
} // namespace

void LayoutGroupHandler::Start() {
    if (closeAtStart) closeTask_ = CloseLater();
}

core::Task<void> LayoutGroupHandler::CloseLater() {
    // Destroying the component cancels the wait, which then throws; the catch ends the task before
    // Close can touch a destroyed object.
    const auto token = GetCancellationTokenOnDestroy();
    try {
        co_await core::Tasks::DelayFrame(FramesBeforeClose, token);
    } catch (const core::OperationCanceledException&) {
        co_return;
    }
    Close();
}

void LayoutGroupHandler::Close() {
    SetAll(layoutGroups, false);
    SetAll(layoutElements, false);
    SetAll(contentSizeFitters, false);
}

void LayoutGroupHandler::Open() {
    SetAll(contentSizeFitters, true);
    SetAll(layoutElements, true);
    SetAll(layoutGroups, true);
}

} // namespace ui
