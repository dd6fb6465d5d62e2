/*
 * Connects a native consent library, which reports through callbacks on its own thread, to
 * awaitable operations and events on the main thread. An initialisation or dialog is registered
 * under an id by Begin, waits on its completion source and is removed by End; library callbacks
 * reach it through PostToMain. Initialisation first prepares and syncs data through the helper,
 * then starts the library, and dialogs are refused until the library has reported success. The
 * state sits in a shared Core, so suspended operations and late callbacks do not depend on the
 * Consent object itself.
 */
#include "privacy/tcf/Consent.h"

#include <atomic>
#include <map>

#include <fmt/format.h>

#include "core/tasks/Scheduler.h"
#include "core/tasks/Settle.h"
#include "core/tasks/TaskCompletionSource.h"
#include "privacy/tcf/ConsentsHelper.h"
#include "privacy/tcf/Interop.h"
#include "privacy/tcf/TcfLog.h"

namespace Sondel::TcfConsent {

namespace {

// One initialisation or dialog. The main thread owns it (in Core::operations) until its task has
// ended; the library's thread only sees the flags.
struct Operation {
    // Has its own shared ownership so that a library callback can test it from another thread,
    // even after the operation has been removed.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    core::CancellationTokenSource linked;
    core::TaskCompletionSource<Result> completion;
    core::CancellationRegistration registration;
};

} // namespace

// Operations in progress hold this by shared pointer and library callbacks by weak pointer: a
// callback alone does not keep the module alive, but a waiting operation does.
struct Consent::Core {
    // The sender passed to event handlers; cleared by the destructor, because Core can outlive its
    // Consent.
    IConsent* owner = nullptr;
    core::CancellationTokenSource cancellation;
    std::unique_ptr<ConsentsHelper> helper;
    core::TaskScheduler* context = nullptr;
    std::shared_ptr<Operation> initialization; // the initialisation in flight
    std::map<std::uint64_t, std::shared_ptr<Operation>> operations;
    std::uint64_t nextOperation = 1;
    bool isDisposed = false;
    // Atomic and shared because the library's thread writes it directly, without going through
    // Core.
    std::shared_ptr<std::atomic<bool>> isInitialized = std::make_shared<std::atomic<bool>>(false);
    // Follows what the library reports, not what was asked for: it turns true when a dialog is
    // ready to show and false when it is dismissed or fails.
    bool isDialogShowing = false;
    Status lastStatus = Status::Unknown;
    core::Event<IConsent*, Status> statusChanged;
    core::Event<IConsent*, bool> dialogShowing;
    core::Event<IConsent*, bool> dialogDismissed;
};

namespace {

using Core = Consent::Core;

// Registers an operation and ties it to two cancel sources, the caller's token and the module's
// own. It must be paired with End, which undoes the registration made here.
std::uint64_t Begin(Core& core, const std::shared_ptr<Operation>& op, core::CancellationToken token) {
    op->linked = core::CancellationTokenSource::CreateLinkedTokenSource({core.cancellation.Token(), token});
    // Cancelling (the caller's token or Dispose) ends the operation's task at once; callbacks that
    // come later find the flag and do nothing.
    op->registration = op->linked.Token().Register([raw = op.get()] {
        // The flag goes up before the task ends, so whoever is resumed by the cancellation can
        // count on later callbacks being dropped.
        raw->cancelled->store(true);
        raw->completion.TrySetCanceled();
    });
    // Ids are not reused, so a late callback for a finished operation finds no entry instead of
    // hitting a newer one.
    const std::uint64_t id = core.nextOperation++;
    core.operations[id] = op;
    return id;
}

// Does nothing for an id that is already gone. The registration is disposed before the entry is
// erased, because its handler holds a raw pointer to the operation that the erase may free.
void End(Core& core, std::uint64_t id) {
    auto it = core.operations.find(id);
    if (it == core.operations.end()) return;
    it->second->registration.Dispose();
    it->second->linked.Dispose();
    core.operations.erase(it);
}

// Posts work for an operation to the main thread; it runs only while the module and the operation
// are there and the operation was not cancelled. Safe on any thread.
void PostToMain(core::TaskScheduler* context, std::weak_ptr<Core> weak, std::uint64_t id,
                std::shared_ptr<std::atomic<bool>> cancelled, std::function<void(Core&, Operation&)> work) {
    // Tested here to save a pointless post, and again on the main thread because the operation may
    // be cancelled while the work waits in the queue.
    if (cancelled->load()) return;
    context->PostToMainThread([weak, id, cancelled, work = std::move(work)] {
        auto core = weak.lock();
        if (!core || cancelled->load()) return;
        auto it = core->operations.find(id);
        if (it == core->operations.end()) return;
        auto op = it->second; // kept while the work runs
        work(*core, *op);
    });
}

void TryInvokeStatusChanged(Core& core, Status status) {
    // Only Unknown following Unknown is dropped. A known status that repeats, such as Required
    // after Required, is announced again.
    if (status == Status::Unknown && core.lastStatus == Status::Unknown) return;
    Log::Info(fmt::format("Notifying TCF consent status change from {0} to {1}.", ToString(core.lastStatus),
                          ToString(status)));
    core.lastStatus = status;
    core.statusChanged.Invoke(core.owner, status);
}

void TryInvokeDialogShowing(Core& core, bool isOptionsDialog) {
    if (core.isDialogShowing) {
        Log::Error("Failed to notify TCF consent is ready to show again because it is already showing.");
        return;
    }
    Log::Info("Notifying TCF consent dialog is ready to show.");
    // Set before the event, so a handler that asks for another dialog is refused with
    // DialogAlreadyShowing.
    core.isDialogShowing = true;
    core.dialogShowing.Invoke(core.owner, isOptionsDialog);
}

void TryInvokeDialogDismissed(Core& core, bool isOptionsDialog) {
    // A dialog that fails before it was ready to show gets here too; as no showing event was
    // raised for it, no dismissal is raised either.
    if (!core.isDialogShowing) return;
    Log::Info("Notifying TCF consent dialog has been dismissed.");
    // Cleared before the event, so a handler may open the next dialog straight away.
    core.isDialogShowing = false;
    core.dialogDismissed.Invoke(core.owner, isOptionsDialog);
}

// After a dialog was dismissed: the TC data goes to the backend, then the dialog's task ends.
core::Task<void> FinishDialog(std::weak_ptr<Core> weak, std::uint64_t id, Status status) {
    auto core = weak.lock();
    if (!core) co_return;
    auto it = core->operations.find(id);
    if (it == core->operations.end()) co_return;
    // Holds the operation across the sync: if it is cancelled meanwhile, End removes it from the
    // map, but its completion source is still used below.
    auto op = it->second;
    auto syncing = core->helper->SyncTcfDataAsync(op->linked.Token());
    core.reset(); // the module may go while the sync runs
    auto synced = co_await core::Tasks::Settle(syncing);
    if (!synced) {
        // The dialog was shown and dismissed; its outcome is the sync's failure.
        op->completion.TrySetException(synced.Error());
        co_return;
    }
    // False when the operation was cancelled during the sync; the status event is then skipped
    // too.
    if (op->completion.TrySetResult(Result::Success())) {
        if (auto again = weak.lock()) TryInvokeStatusChanged(*again, status);
    }
}

// A helper step as a task, also when it fails before it has one.
core::Task<void> HelperStep(std::function<core::Task<void>()> step) {
    co_await step();
}

} // namespace

Consent::Consent(std::shared_ptr<::Sondel::Session> session)
    : Consent(std::make_unique<ConsentsHelper>(std::move(session))) {}

Consent::Consent(std::unique_ptr<ConsentsHelper> helper) : core_(std::make_shared<Core>()) {
    core_->owner = this;
    core_->helper = std::move(helper);
    // Picked up once at construction, so that callbacks on the library's thread have a scheduler
    // to post to without looking one up there.
    core_->context = &core::TaskScheduler::Current();
}

Consent::~Consent() {
    // Pending operations are cancelled while owner is still set; after that Core may live on in
    // coroutines that have yet to finish.
    Dispose();
    core_->owner = nullptr;
}

bool Consent::IsLoggingEnabled() const {
    return Log::IsEnabled();
}

// Two switches have to move together: the module's own log and that of the native library.
void Consent::SetIsLoggingEnabled(bool enabled) {
    Log::SetIsEnabled(enabled);
    Interop::SetLogging(enabled);
}

core::Event<IConsent*, Status>& Consent::StatusChanged() {
    return core_->statusChanged;
}
core::Event<IConsent*, bool>& Consent::DialogShowing() {
    return core_->dialogShowing;
}
core::Event<IConsent*, bool>& Consent::DialogDismissed() {
    return core_->dialogDismissed;
}

core::Task<Result> Consent::InitializeAsync(core::CancellationToken token) {
    // The local copy keeps Core alive across the waits below, even if the Consent is destroyed
    // meanwhile.
    auto core = core_;
    if (core->isDisposed) {
        Log::Error("Failed to initialize TCF consent because class has already been disposed.");
        co_return Result(ErrorCode::AlreadyDisposed, "Object has been disposed.");
    }
    // A second caller shares the running initialisation and gets the same result. Its own token is
    // not linked in, so the first caller's token or Dispose is what can cancel the work.
    if (core->initialization) {
        Log::Info("Another initialization operation is in progress and its result will be returned.");
        auto pending = core->initialization->completion.GetTask();
        Result result = co_await pending;
        co_return result;
    }
    // A repeated initialisation closes the module again: ShowDialogAsync answers NotInitialized
    // until the library reports success anew.
    core->isInitialized->store(false);
    auto op = std::make_shared<Operation>();
    const std::uint64_t id = Begin(*core, op, token);
    core->initialization = op;

    // A failure of the helper's steps ends this initialisation and clears it, so that the next one
    // starts afresh instead of waiting on it for ever. A cancelled one stays: later calls end cancelled.
    auto fail = [&](const core::Outcome<void>& outcome) {
        if (outcome.Canceled()) return;
        op->completion.TrySetException(outcome.Error());
        if (core->initialization == op) core->initialization.reset();
        End(*core, id);
    };
    auto* helper = core->helper.get();
    const auto token_ = op->linked.Token();
    auto fetching = HelperStep([helper, token_] { return helper->InitializeAsync(token_); });
    // Settle gives the outcome as a value instead of throwing, which leaves room to clean up
    // through fail before ThrowIfFailed passes the error to the caller.
    auto fetched = co_await core::Tasks::Settle(fetching);
    if (!fetched) {
        fail(fetched);
        fetched.ThrowIfFailed();
    }
    const bool isChild = ConsentsHelper::IsChild();
    auto syncing = HelperStep([helper, token_] { return helper->SyncTcfDataAsync(token_); });
    auto synced = co_await core::Tasks::Settle(syncing);
    if (!synced) {
        fail(synced);
        synced.ThrowIfFailed();
    }

    // If the operation was cancelled but the helper's steps still finished, the library is not
    // started. The wait below then ends at once, as the completion source is already cancelled.
    if (!op->cancelled->load()) {
        std::weak_ptr<Core> weak = core;
        auto* context = core->context;
        auto cancelled = op->cancelled;
        auto initialized = core->isInitialized;
        Interop::Initialize(
            isChild,
            [weak, id, context, cancelled, initialized](Status status) {
                if (cancelled->load()) return;
                // Set on the library's thread before the completion is posted, so code resumed by
                // that completion already finds the module initialised and can show a dialog.
                initialized->store(true);
                PostToMain(context, weak, id, cancelled, [status](Core& core, Operation& op) {
                    Log::Info("Successfully initialized TCF consent.");
                    // The result is set first and decides whether the status is announced: an
                    // operation that has already ended raises no event.
                    if (op.completion.TrySetResult(Result::Success())) TryInvokeStatusChanged(core, status);
                });
            },
            [weak, id, context, cancelled, initialized](Status status, ErrorCode error, const std::string& message) {
                if (cancelled->load()) return;
                initialized->store(false);
                PostToMain(context, weak, id, cancelled, [status, error, message](Core& core, Operation& op) {
                    Log::Error(fmt::format("Failed to initialize TCF consent: {0}: {1}.", ToString(error), message));
                    // An error from the library becomes an ordinary Result with its code and
                    // message, unlike a helper failure, which throws.
                    if (op.completion.TrySetResult(Result(error, message))) TryInvokeStatusChanged(core, status);
                });
            });
    }
    auto waiting = op->completion.GetTask();
    auto outcome = co_await core::Tasks::Settle(waiting);
    // Compared first so that an initialisation clears only its own entry.
    if (core->initialization == op) core->initialization.reset();
    // Comes before Value, which passes on a failure or cancellation by throwing and would skip the
    // removal.
    End(*core, id);
    co_return outcome.Value();
}

// Refusals come back as results with a code and not as exceptions, tested in the order disposed,
// not initialised, already showing. After that the task stays open until the dialog has been
// dismissed and its data synced, or the library reports an error.
core::Task<Result> Consent::ShowDialogAsync(bool isOptionsDialog, core::CancellationToken token) {
    auto core = core_;
    if (core->isDisposed) {
        Log::Error("Failed to show TCF consent dialog because class has already been disposed.");
        co_return Result(ErrorCode::AlreadyDisposed, "Object has been disposed.");
    }
    if (!core->isInitialized->load()) {
        Log::Error("Failed to show TCF consent dialog because TCF consent has not been initialized.");
        co_return Result(ErrorCode::NotInitialized, "Consent has not been initialized.");
    }
    if (core->isDialogShowing) {
        Log::Error("Failed to show TCF consent dialog because a dialog is already showing.");
        co_return Result(ErrorCode::DialogAlreadyShowing, "Dialog is already showing");
    }
    Log::Info(std::string("Showing TCF ") + (isOptionsDialog ? "options" : "onboarding") + " consent dialog.");
    auto op = std::make_shared<Operation>();
    const std::uint64_t id = Begin(*core, op, token);
    std::weak_ptr<Core> weak = core;
    auto* context = core->context;
    auto cancelled = op->cancelled;
    // Of the three callbacks, ready to show only raises the event and leaves the task open,
    // dismissal hands over to FinishDialog, and an error completes the task itself.
    Interop::ShowDialog(
        isOptionsDialog,
        [weak, id, context, cancelled, isOptionsDialog] {
            PostToMain(context, weak, id, cancelled, [isOptionsDialog](Core& core, Operation&) {
                TryInvokeDialogShowing(core, isOptionsDialog);
                // The library gives no status at this point, so the last announced one is
                // recorded.
                ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, true, true, core.lastStatus);
            });
        },
        [weak, id, context, cancelled, isOptionsDialog](Status status) {
            PostToMain(context, weak, id, cancelled, [weak, id, isOptionsDialog, status](Core& core, Operation&) {
                Log::Info("Successfully showed and dismissed TCF consent dialog.");
                TryInvokeDialogDismissed(core, isOptionsDialog);
                ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, false, true, status);
                // Posted work cannot wait for the sync, so it continues as a separate coroutine.
                // That one gets the id and a weak pointer and looks the operation up again.
                FinishDialog(weak, id, status).Forget();
            });
        },
        [weak, id, context, cancelled, isOptionsDialog](Status status, ErrorCode error, const std::string& message) {
            PostToMain(context, weak, id, cancelled, [isOptionsDialog, status, error, message](Core& core, Operation& op) {
                Log::Error(
                    fmt::format("Failed to show or dismiss TCF consent dialog: {0}: {1}", ToString(error), message));
                TryInvokeDialogDismissed(core, isOptionsDialog);
                ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, false, false, status);
                if (op.completion.TrySetResult(Result(error, message))) TryInvokeStatusChanged(core, status);
            });
        });
    auto waiting = op->completion.GetTask();
    auto outcome = co_await core::Tasks::Settle(waiting);
    // The entry is removed before Value can throw, as in InitializeAsync.
    End(*core, id);
    co_return outcome.Value();
}

core::Task<Result> Consent::ShowDialogIfRequiredAsync(core::CancellationToken token) {
    // A dialog already on screen counts as success here, whereas ShowDialogAsync reports it as an
    // error. The test also comes first, so the library is not asked for its status in that case.
    if (core_->isDialogShowing || !IsDialogRequired()) return core::Tasks::FromResult(Result::Success());
    return ShowDialogAsync(false, std::move(token));
}

// Calling this before initialisation is logged but still answered from whatever the library and
// the helper hold.
bool Consent::IsDialogRequired() {
    if (!core_->isInitialized->load())
        Log::Error("Attempting to check if TCF consent dialog is required before TCF consent is initialized. This "
                   "operation is not supported and might return wrong or invalid information.");
    const Status status = Interop::GetStatus();
    // These two exclusions outrank the rest: with the dialog disabled, even a status of Required
    // gives false.
    if (status == Status::NotRequired || ConsentsHelper::IsDialogDisabled()) return false;
    // For a status that is neither Required nor NotRequired, such as Unknown, the helper decides.
    return status == Status::Required || ConsentsHelper::IsTcfDialogRequired();
}

bool Consent::IsOptionsDialogRequired() {
    if (!core_->isInitialized->load())
        Log::Error("Attempting to check if TCF options consent dialog is required before TCF consent is "
                   "initialized. This operation is not supported and might return wrong or invalid information.");
    return Interop::IsOptionsDialogRequired();
}

Status Consent::GetStatus() {
    if (!core_->isInitialized->load())
        Log::Warn("Attempting to access TCF consent status before TCF consent is initialized. This operation is "
                  "supported but might return outdated information.");
    const Status status = Interop::GetStatus();
    // Reading the status can raise StatusChanged before this returns: if the last status was
    // Unknown and the library now says Required, handlers run first.
    TryInvokeStatusChanged(*core_, status);
    return status;
}

void Consent::Dispose() {
    auto core = core_;
    if (core->isDisposed) return;
    // Set before cancelling, so code resumed by the cancellation that calls back into the module
    // gets AlreadyDisposed and starts nothing new. A second Dispose, such as the one from the
    // destructor, returns above.
    core->isDisposed = true;
    // Every pending operation ends cancelled through its linked source.
    core->cancellation.Cancel();
    core->cancellation.Dispose();
    // The helper goes last, after the operations that use it have been told to stop.
    core->helper->Dispose();
}

} // namespace Sondel::TcfConsent
