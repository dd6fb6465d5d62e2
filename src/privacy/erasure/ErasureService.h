#pragma once
// Account erasure. At every start the player's erasure record is looked up (30 s at most); while an
// erasure is scheduled or running, the SDK's erasure dialog tells the player when the data goes and
// closing it cancels the erasure. Requests for an erasure also show the dialog at once.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "privacy/erasure/ErasureAdapters.h"

namespace framework::privacy {

class IErasureService {
public:
    virtual ~IErasureService() = default;
    virtual core::Task<void> StartAsync() = 0;
    // The backend's record; fails when the SDK reports an error.
    virtual core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
    virtual core::Task<bool> IsErasureRequested() = 0;
    virtual void Dispose() = 0;
};

class ErasureService final : public IErasureService {
public:
    static constexpr double StartTimeLimitSeconds = 30.0;

    using Inject = core::Deps<IEraserProvider, ErasureDialogAdapterFactory>;
    ErasureService(std::shared_ptr<IEraserProvider> eraserProvider, std::shared_ptr<ErasureDialogAdapterFactory> dialogs)
        : eraserProvider_(std::move(eraserProvider)), dialogs_(std::move(dialogs)) {}

    core::Task<void> StartAsync() override;
    core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
    core::Task<bool> IsErasureRequested() override;
    void Dispose() override { eraserProvider_->Dispose(); }

    // Scheduled, in progress or done.
    static bool IsErasureState(Sondel::Eraser::ErasureState state);

private:
    using Operation = core::Task<std::shared_ptr<IErasureAdapter>> (EraserAdapter::*)();
    core::Task<std::shared_ptr<IErasureAdapter>> ProcessErasureRequestsAsync(Operation operation);
    core::Task<void> ShowErasureDialog();

    std::shared_ptr<IEraserProvider> eraserProvider_;
    std::shared_ptr<ErasureDialogAdapterFactory> dialogs_;
};

} // namespace framework::privacy
