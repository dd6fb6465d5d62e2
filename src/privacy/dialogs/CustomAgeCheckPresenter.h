#pragma once
// Drives one showing of the age dialog: the view is made (invisible) with the presenter, shown, and
// gives the age of the first press of continue.
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "core/tasks/TaskCompletionSource.h"
#include "privacy/IDialogPresenter.h"
#include "privacy/dialogs/CustomDialogFactories.h"

namespace framework::privacy {

class CustomAgeCheckPresenter final : public IAgeCheckPresenter {
public:
    using Inject = core::Deps<CustomAgeCheckViewFactory>;
    explicit CustomAgeCheckPresenter(std::shared_ptr<CustomAgeCheckViewFactory> factory) : view_(factory->Create()), viewObject_(dynamic_cast<engine::Component*>(view_)) {}

    core::Task<int> ShowWithResultAsync() override;

private:
    void OnContinue();
    void Hide();

    IAgeCheckView* view_ = nullptr; // gone once hidden
    engine::ObjectRef<engine::Component> viewObject_; // reports a view destroyed some other way
    std::shared_ptr<core::TaskCompletionSource<int>> completion_;
};

} // namespace framework::privacy
