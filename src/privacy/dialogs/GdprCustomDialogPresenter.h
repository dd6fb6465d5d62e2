#pragma once
// Drives one showing of the consent dialog: accept gives true; the options and privacy buttons open
// their pages; coming back to the app refreshes the consents and closes the dialog with false (the
// service then looks at the consent again). A refresh that fails is tried again after a growing
// pause, a few times at most, so a missing consent client cannot spin the loop.
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/TaskCompletionSource.h"
#include "privacy/GdprService.h"
#include "privacy/IConsentsService.h"
#include "privacy/IDialogPresenter.h"
#include "privacy/dialogs/CustomDialogFactories.h"

namespace framework::privacy {

class GdprCustomDialogPresenter final : public IGdprPresenter {
public:
    static constexpr int MaxRefreshRetries = 3;
    static constexpr double FirstRetryDelaySeconds = 1.0;

    using Inject = core::Deps<CustomGdprDialogViewFactory, IConsentsService, IGdprService>;
    GdprCustomDialogPresenter(std::shared_ptr<CustomGdprDialogViewFactory> factory,
                              std::shared_ptr<IConsentsService> consentsService, std::shared_ptr<IGdprService> gdprService)
        : view_(factory->Create()), viewObject_(dynamic_cast<engine::Component*>(view_)),
          consentsService_(std::move(consentsService)), gdprService_(std::move(gdprService)) {}
    ~GdprCustomDialogPresenter() override;

    core::Task<bool> ShowWithResultAsync() override;

    // Refreshes tried for the focus handler so far (tests).
    int RefreshAttempts() const { return refreshAttempts_; }

private:
    void OnFocus();
    void Refresh(int retry);
    core::Task<void> RetryLater(int retry);
    void Give(bool result);

    IGdprDialogView* view_ = nullptr; // gone once hidden
    engine::ObjectRef<engine::Component> viewObject_; // reports a view destroyed some other way
    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<IGdprService> gdprService_;
    std::shared_ptr<core::TaskCompletionSource<bool>> completion_;
    core::CancellationTokenSource retries_;
    bool refreshing_ = false;
    int refreshAttempts_ = 0;
};

} // namespace framework::privacy
