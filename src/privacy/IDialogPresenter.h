#pragma once
// The game's privacy dialogs as the framework sees them: a presenter shows its dialog and yields what
// the player chose. The game binds them (CustomDialogInstaller); the framework resolves them.
#include "core/tasks/Task.h"

namespace framework::privacy {

template <typename T> class IDialogPresenter {
public:
    virtual ~IDialogPresenter() = default;
    virtual core::Task<T> ShowWithResultAsync() = 0;
};

// The chosen age.
class IAgeCheckPresenter : public IDialogPresenter<int> {};
// Whether the player accepted.
class IGdprPresenter : public IDialogPresenter<bool> {};

} // namespace framework::privacy
