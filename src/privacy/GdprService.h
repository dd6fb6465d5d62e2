/*
 * Splits the consent flow into a service, an adapter and a factory. The service takes an adapter
 * from the factory, asks it whether the dialog is needed, lets it show the dialog and then sends
 * the acceptance itself. The adapter reads the consent through IConsentsService and takes the
 * presenter from the container. The redirects work apart from this flow and need only a consent
 * that can be looked up.
 */
#pragma once
// The game's own consent dialog for personalised ads and user acquisition ("personalised-ads-and-ua"):
// shown while the consent is unanswered, until the player accepts. Nothing in the game starts it yet;
// the game's dialog presenter uses its two links.
#include <memory>

#include "core/di/DiContainer.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "privacy/DialogAdapterFactoryBase.h"
#include "privacy/IConsentsService.h"

namespace framework::privacy {

class IAsyncGdprDialogAdapter {
public:
    virtual ~IAsyncGdprDialogAdapter() = default;
    // Whether the dialog is needed: the consent is there and unanswered.
    virtual core::Task<bool> InitializeAsync() = 0;
    // Whether the player accepted.
    virtual core::Task<bool> ShowAsync() = 0;
};

// Holds no state of its own between the check and the dialog: ShowAsync does not repeat the check,
// so callers ask InitializeAsync first.
class CustomGdprDialogAdapter final : public IAsyncGdprDialogAdapter {
public:
    // Must stay equal to GdprService::ConsentId: the adapter checks this consent and the service
    // answers that one.
    static constexpr const char* ConsentId = "personalised-ads-and-ua";

    CustomGdprDialogAdapter(std::shared_ptr<IConsentsService> consentsService, std::shared_ptr<core::DiContainer> container)
        : consentsService_(std::move(consentsService)), container_(std::move(container)) {}
    core::Task<bool> InitializeAsync() override;
    core::Task<bool> ShowAsync() override;

private:
    std::shared_ptr<IConsentsService> consentsService_;
    // May be null; ShowAsync then throws a logic_error, while InitializeAsync does not use it.
    std::shared_ptr<core::DiContainer> container_;
};

class CustomGdprDialogAdapterFactory final : public DialogAdapterFactoryBase<IAsyncGdprDialogAdapter> {
public:
    using Inject = core::Deps<IConsentsService, core::DiContainer>;
    CustomGdprDialogAdapterFactory(std::shared_ptr<IConsentsService> consentsService,
                                   std::shared_ptr<core::DiContainer> container)
        : consentsService_(std::move(consentsService)), container_(std::move(container)) {}
    // Each call gives a new adapter with a strong pointer to the container, or null if the
    // container is already gone.
    std::shared_ptr<IAsyncGdprDialogAdapter> Create() override {
        return std::make_shared<CustomGdprDialogAdapter>(consentsService_, container_.lock());
    }

private:
    std::shared_ptr<IConsentsService> consentsService_;
    // The container keeps this factory as a single instance, so a strong pointer here would form a
    // cycle.
    std::weak_ptr<core::DiContainer> container_;
};

class IGdprService {
public:
    virtual ~IGdprService() = default;
    virtual core::Task<void> StartAsync() = 0;
    virtual void RedirectToPrivacy() = 0;
    virtual void RedirectToOptions() = 0;
};

class GdprService final : public IGdprService {
public:
    static constexpr const char* ConsentId = "personalised-ads-and-ua";
    // Identifiers of sections within the consent; OpenSection looks up their addresses at the time
    // of the click.
    static constexpr const char* SectionPrivacy = "button-privacy";
    static constexpr const char* SectionOptions = "button-options";
    // In seconds, applied separately to the check and to sending the answer; the dialog between
    // them has no limit.
    static constexpr double TimeLimitSeconds = 30.0;

    using Inject = core::Deps<IConsentsService, DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>;
    GdprService(std::shared_ptr<IConsentsService> consentsService,
                std::shared_ptr<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>> factory)
        : consentsService_(std::move(consentsService)), factory_(std::move(factory)) {}

    core::Task<void> StartAsync() override;
    void RedirectToPrivacy() override;
    void RedirectToOptions() override;

private:
    void OpenSection(const char* sectionId);

    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>> factory_;
};

} // namespace framework::privacy
