/*
 * Offers one SDK dialog through two interfaces: the awaitable one, which the terms service drives,
 * and the callback one, which passes its callbacks straight on. The adapter disposes the dialog
 * when it is destroyed, so a caller has to hold the adapter until the showing has ended. The
 * factory hands out the awaitable side and wraps a new dialog on each call.
 */
#pragma once
// The SDK's terms dialog in awaitable and callback form, and the factory that makes one for the
// current login.
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "framework/common/CultureInfo.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/DialogAdapterFactoryBase.h"
#include "privacy/IConsentsService.h"
#include "privacy/sdk/TosDialog.h"

namespace framework::privacy {

// TosId is the key under which the consent is looked up and the answer stored; the section id then
// picks the link within that consent.
struct TosConstants {
    static constexpr const char* Tag = "TosDialog";
    static constexpr const char* TosId = "tos";
    static constexpr const char* TosButtonLinkSectionId = "button-tos";
};

// InitializeAsync comes first: its state tells whether ShowAsync is needed at all.
class IAsyncTosDialogAdapter {
public:
    virtual ~IAsyncTosDialogAdapter() = default;
    virtual core::Task<Sondel::TosDialog::TosState> InitializeAsync() = 0;
    virtual core::Task<Sondel::TosDialog::TosState> ShowAsync() = 0;
};

// In this form the state can be read separately through GetTosState, while the awaitable form
// returns it from both calls.
class ITosDialogAdapter {
public:
    virtual ~ITosDialogAdapter() = default;
    virtual void Initialize(Sondel::TosDialog::InitSuccessCallback onSuccess, Sondel::TosDialog::ErrorCallback onError) = 0;
    virtual Sondel::TosDialog::TosState GetTosState() const = 0;
    virtual void Show(Sondel::TosDialog::DialogDismissedCallback callback) = 0;
};

class TosDialogAdapter final : public ITosDialogAdapter, public IAsyncTosDialogAdapter {
public:
    // The dialog must not be null: the methods and the destructor call through it unchecked.
    explicit TosDialogAdapter(std::shared_ptr<Sondel::TosDialog> dialog) : dialog_(std::move(dialog)) {}
    // Ties the end of the dialog to the adapter, so it is disposed also when an exception unwinds
    // the caller that holds the last reference.
    ~TosDialogAdapter() override { Dispose(); }

    // The state of the result, whether or not the result reports success (a failed initialisation
    // gives TosStateUnknown).
    core::Task<Sondel::TosDialog::TosState> InitializeAsync() override;
    core::Task<Sondel::TosDialog::TosState> ShowAsync() override;
    void Initialize(Sondel::TosDialog::InitSuccessCallback onSuccess, Sondel::TosDialog::ErrorCallback onError) override {
        dialog_->Initialize(std::move(onSuccess), std::move(onError));
    }
    Sondel::TosDialog::TosState GetTosState() const override { return dialog_->GetTosState(); }
    void Show(Sondel::TosDialog::DialogDismissedCallback callback) override { dialog_->Show(std::move(callback)); }
    // The destructor calls this as well, so an explicit call is followed by a second one on the
    // same SDK dialog.
    void Dispose() { dialog_->Dispose(); }

private:
    // Shared, so that a running InitializeAsync or ShowAsync can hold a reference of its own.
    std::shared_ptr<Sondel::TosDialog> dialog_;
};

class TosDialogAdapterFactory : public DialogAdapterFactoryBase<IAsyncTosDialogAdapter> {
public:
    using Inject = core::Deps<IConsentsService, ISessionProvider, ICultureInfo>;
    TosDialogAdapterFactory(std::shared_ptr<IConsentsService> consentsService,
                            std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture)
        : consentsService_(std::move(consentsService)), sessionProvider_(std::move(sessionProvider)),
          culture_(std::move(culture)) {}

    // Throws when there is no session.
    std::shared_ptr<IAsyncTosDialogAdapter> Create() override;

private:
    std::shared_ptr<IConsentsService> consentsService_;
    std::shared_ptr<ISessionProvider> sessionProvider_;
    std::shared_ptr<ICultureInfo> culture_;
};

} // namespace framework::privacy
