/*
 * Wraps the SDK's eraser and erasure dialog so that the framework works with its own interfaces. A
 * provider builds one EraserAdapter from the current session and hands the same one to every
 * caller until it is disposed; the adapter owns the SDK eraser's end of life. Dialogs are not
 * shared: the factory makes a new one for each call. Both paths read the session when they create
 * something, so a login must be available by then.
 */
#pragma once
// The framework's thin layer over the SDK's erasure client and erasure dialog: an erasure record,
// the eraser and its provider (one eraser over the current login, made on first use), and the dialog
// with its factory.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "framework/common/CultureInfo.h"
#include "framework/session/ISessionProvider.h"
#include "privacy/DialogAdapterFactoryBase.h"
#include "privacy/erasure/IErasureAdapter.h"
#include "privacy/sdk/Eraser.h"
#include "privacy/sdk/ErasureDialog.h"

namespace framework::privacy {

class ErasureAdapter final : public IErasureAdapter {
public:
    // Keeps its own copy of the SDK record, a snapshot: later changes on the backend need a new
    // lookup.
    explicit ErasureAdapter(Sondel::Eraser::Erasure erasure) : erasure_(erasure) {}
    Sondel::Eraser::ErasureState State() const override { return erasure_.State; }
    std::int64_t Created() const override { return erasure_.Created; }
    std::int64_t LastModified() const override { return erasure_.LastModified; }
    std::int64_t ScheduledErasure() const override { return erasure_.ScheduledErasure; }

private:
    Sondel::Eraser::Erasure erasure_;
};

// The callback form of the eraser; EraserAdapter hands both callbacks on to the SDK unchanged.
class IEraserAdapter {
public:
    virtual ~IEraserAdapter() = default;
    virtual void RequestErasure(Sondel::Eraser::SuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) = 0;
    virtual void GetErasureState(Sondel::Eraser::SuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) = 0;
    virtual void CancelErasure(Sondel::Eraser::CancelSuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) = 0;
};

// The awaitable form of the same three operations.
class IEraserAdapterAsync {
public:
    virtual ~IEraserAdapterAsync() = default;
    // The record, or null when the SDK reported an error.
    virtual core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() = 0;
    virtual core::Task<std::shared_ptr<IErasureAdapter>> GetErasureStateAsync() = 0;
    // Unlike the two above, this returns the SDK's result as it is, so a failure has to be read
    // from the result and not from a null.
    virtual core::Task<Sondel::Eraser::CancelErasureOperationResult> CancelErasureAsync() = 0;
};

class EraserAdapter final : public IEraserAdapter, public IEraserAdapterAsync {
public:
    explicit EraserAdapter(std::shared_ptr<Sondel::Eraser> eraser) : eraser_(std::move(eraser)) {}
    // Disposes the SDK eraser when the last holder of the adapter lets go. Code that awaits one of
    // its tasks should therefore hold the adapter until the task ends.
    ~EraserAdapter() override { eraser_->Dispose(); }

    void RequestErasure(Sondel::Eraser::SuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) override {
        eraser_->RequestErasure(std::move(onSuccess), std::move(onError));
    }
    void GetErasureState(Sondel::Eraser::SuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) override {
        eraser_->GetErasureState(std::move(onSuccess), std::move(onError));
    }
    void CancelErasure(Sondel::Eraser::CancelSuccessCallback onSuccess, Sondel::Eraser::ErrorCallback onError) override {
        eraser_->CancelErasure(std::move(onSuccess), std::move(onError));
    }
    core::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
    core::Task<std::shared_ptr<IErasureAdapter>> GetErasureStateAsync() override;
    core::Task<Sondel::Eraser::CancelErasureOperationResult> CancelErasureAsync() override;

private:
    std::shared_ptr<Sondel::Eraser> eraser_;
};

// One adapter over the current login, made on first use and kept until Dispose.
template <typename T> class ProviderBase {
public:
    explicit ProviderBase(std::shared_ptr<ISessionProvider> sessionProvider)
        : sessionProvider_(std::move(sessionProvider)) {}
    virtual ~ProviderBase() = default;

    std::shared_ptr<T> Get() {
        // The session is read only when there is no adapter yet. A login that changes later is not
        // noticed until Dispose has been called and the next Get builds a new adapter.
        if (!adapter_) adapter_ = CreateAdapter(sessionProvider_->Get()->GetAdapter());
        return adapter_;
    }
    // Drops only the provider's reference. A caller still holding the adapter keeps it alive, and
    // a later Get starts afresh.
    void Dispose() { adapter_.reset(); }

protected:
    // Called by Get when nothing is kept; the result is stored, so the override should only build.
    virtual std::shared_ptr<T> CreateAdapter(std::shared_ptr<Sondel::Session> session) = 0;

private:
    std::shared_ptr<ISessionProvider> sessionProvider_;
    std::shared_ptr<T> adapter_;
};

class IEraserProvider {
public:
    virtual ~IEraserProvider() = default;
    virtual std::shared_ptr<EraserAdapter> Get() = 0;
    virtual void Dispose() = 0;
};

// ProviderBase is inherited privately: outside code sees only IEraserProvider, while the caching
// stays an inner detail.
class EraserProvider final : public IEraserProvider, private ProviderBase<EraserAdapter> {
public:
    using Inject = core::Deps<ISessionProvider>;
    explicit EraserProvider(std::shared_ptr<ISessionProvider> sessionProvider) : ProviderBase(std::move(sessionProvider)) {}
    // The base name is needed here, since a plain Get() would call this method again without end.
    std::shared_ptr<EraserAdapter> Get() override { return ProviderBase::Get(); }
    void Dispose() override { ProviderBase::Dispose(); }

protected:
    std::shared_ptr<EraserAdapter> CreateAdapter(std::shared_ptr<Sondel::Session> session) override {
        return std::make_shared<EraserAdapter>(std::make_shared<Sondel::Eraser>(std::move(session)));
    }
};

class IAsyncErasureDialogAdapter {
public:
    virtual ~IAsyncErasureDialogAdapter() = default;
    virtual core::Task<void> InitializeAsync() = 0;
    virtual core::Task<void> ShowAsync() = 0;
};

class ErasureDialogAdapter final : public IAsyncErasureDialogAdapter {
public:
    explicit ErasureDialogAdapter(std::shared_ptr<Sondel::ErasureDialog> dialog) : dialog_(std::move(dialog)) {}
    // The outcomes are the dialog's own business: it only shows after a successful initialisation.
    core::Task<void> InitializeAsync() override;
    core::Task<void> ShowAsync() override;
    // This and Dispose are not part of IAsyncErasureDialogAdapter, so code holding the interface
    // pointer that Create returns cannot reach them directly.
    bool GetErasureCompleted() const { return dialog_->GetErasureCompleted(); }
    void Dispose() { dialog_->Dispose(); }

private:
    std::shared_ptr<Sondel::ErasureDialog> dialog_;
};

class ErasureDialogAdapterFactory : public DialogAdapterFactoryBase<IAsyncErasureDialogAdapter> {
public:
    using Inject = core::Deps<ISessionProvider, ICultureInfo>;
    ErasureDialogAdapterFactory(std::shared_ptr<ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture)
        : sessionProvider_(std::move(sessionProvider)), culture_(std::move(culture)) {}
    // Session and culture name are read at each call, so a new dialog follows a change of login or
    // language.
    std::shared_ptr<IAsyncErasureDialogAdapter> Create() override {
        return std::make_shared<ErasureDialogAdapter>(
            std::make_shared<Sondel::ErasureDialog>(sessionProvider_->Get()->GetAdapter(), culture_->Name()));
    }

private:
    std::shared_ptr<ISessionProvider> sessionProvider_;
    std::shared_ptr<ICultureInfo> culture_;
};

} // namespace framework::privacy
