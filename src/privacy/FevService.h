#pragma once
// The age check: when the consents say it is required, the game's age dialog is shown and the chosen
// age goes to the backend (nothing is kept on the device).
#include <memory>

#include "core/di/DiContainer.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "privacy/DialogAdapterFactoryBase.h"
#include "privacy/IConsentsService.h"

namespace framework::privacy {

class IAsyncFevDialogAdapter {
public:
    virtual ~IAsyncFevDialogAdapter() = default;
    // Whether the dialog is needed.
    virtual core::Task<bool> InitializeAsync() = 0;
    // The age the player chose.
    virtual core::Task<int> ShowAsync() = 0;
};

class CustomFevDialogAdapter final : public IAsyncFevDialogAdapter {
public:
    CustomFevDialogAdapter(std::shared_ptr<IConsentsService> consentsService, std::shared_ptr<core::DiContainer> container)
        : consentsService_(std::move(consentsService)), container_(std::move(container)) {}
    core::Task<bool> InitializeAsync() override;
    // A new presenter (and with it a new dialog) each time.
    core::Task<int> ShowAsync() override;

private:
    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<core::DiContainer> container_;
};

class CustomFevDialogAdapterFactory final : public DialogAdapterFactoryBase<IAsyncFevDialogAdapter> {
public:
    using Inject = core::Deps<IConsentsService, core::DiContainer>;
    CustomFevDialogAdapterFactory(std::shared_ptr<IConsentsService> consentsService,
                                  std::shared_ptr<core::DiContainer> container)
        : consentsService_(std::move(consentsService)), container_(std::move(container)) {}
    std::shared_ptr<IAsyncFevDialogAdapter> Create() override {
        return std::make_shared<CustomFevDialogAdapter>(consentsService_, container_.lock());
    }

private:
    std::shared_ptr<IConsentsService> consentsService_;
    // The container owns this factory: held weakly so that the two do not keep each other.
    std::weak_ptr<core::DiContainer> container_;
};

class IFevService {
public:
    virtual ~IFevService() = default;
    virtual core::Task<void> StartAsync() = 0;
    virtual void Dispose() = 0;
};

class FevService final : public IFevService {
public:
    static constexpr double InitializeTimeLimitSeconds = 30.0;

    using Inject = core::Deps<IConsentsService, DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>;
    FevService(std::shared_ptr<IConsentsService> consentsService,
               std::shared_ptr<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>> factory)
        : consentsService_(std::move(consentsService)), factory_(std::move(factory)) {}

    core::Task<void> StartAsync() override;
    void Dispose() override {}

private:
    core::Task<void> ProcessAgeCheckAsync();

    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>> factory_;
};

} // namespace framework::privacy
