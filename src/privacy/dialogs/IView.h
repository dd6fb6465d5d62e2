/*
 * Presenters talk to a dialog through callback slots and two tasks, without knowing its component
 * or widgets.
 */
#pragma once
// The game's privacy dialogs as their presenters see them.
#include <functional>

#include "core/tasks/Task.h"

namespace framework::privacy {

class IView {
public:
    virtual ~IView() = default;
    virtual core::Task<void> ShowAsync() = 0;
    // Destroys the dialog.
    virtual core::Task<void> HideAsync() = 0;
};

class IAgeCheckView : public virtual IView {
public:
    virtual std::function<void()>& ButtonContinueClicked() = 0;
    virtual int Age() const = 0;
};

class IGdprDialogView : public virtual IView {
public:
    // Each slot is returned by mutable reference and holds one handler: assigning replaces the
    // previous one, and nullptr removes it.
    virtual std::function<void()>& ButtonAcceptClicked() = 0;
    virtual std::function<void()>& ButtonOptionsClicked() = 0;
    virtual std::function<void()>& ButtonPrivacyNoticeClicked() = 0;
    virtual std::function<void()>& ApplicationGainedFocus() = 0;
};

} // namespace framework::privacy
