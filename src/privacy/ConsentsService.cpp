/*
 * Keeps one SDK client and the last consent list received, and turns the SDK's failures into log
 * lines. StartAsync replaces the client and waits a limited time for a refresh; the other
 * operations that need a client create one on demand through EnsureClient. Lookups read the cached
 * list, and a successful refresh, answer or age update replaces that list whole. An answer can
 * therefore be sent only once its consent is in the list.
 */
#include "privacy/ConsentsService.h"

#include <fmt/format.h>

#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "core/tasks/TaskCompletionSource.h"

namespace framework::privacy {

using Sondel::ConsentRecords::Answer;
using Sondel::ConsentRecords::Consent;

ConsentsService::ConsentsService(std::shared_ptr<ISessionProvider> sessionProvider,
                                 std::shared_ptr<ICultureInfo> culture, std::shared_ptr<IDebugAdapter> debugAdapter,
                                 std::shared_ptr<KorvelFrameworkConfigs> configs)
    : sessionProvider_(std::move(sessionProvider)), culture_(std::move(culture)), debug_(std::move(debugAdapter)),
      configs_(std::move(configs)) {}

ConsentsService::~ConsentsService() = default;

// Checks each condition before touching the next object: provider ready, adapter present, session
// present, session alive. A failed check or a thrown std::exception comes back as null after a log
// line, so callers test the pointer and need no handler.
std::unique_ptr<Sondel::Consents> ConsentsService::CreateConsents() {
    try {
        if (!sessionProvider_->IsReady()) {
            debug_->LogWarning(Tag, "Session provider is not ready yet");
            return nullptr;
        }
        auto adapter = sessionProvider_->Get();
        if (!adapter) {
            debug_->LogWarning(Tag, "Session adapter is null");
            return nullptr;
        }
        auto session = adapter->GetAdapter();
        if (!session) {
            debug_->LogWarning(Tag, "Sondel session is null");
            return nullptr;
        }
        if (!session->IsAlive()) {
            debug_->LogWarning(Tag, "Sondel session is not alive");
            return nullptr;
        }
        return std::make_unique<Sondel::Consents>(std::move(session));
    } catch (const std::exception& e) {
        debug_->LogError(Tag, std::string("Error creating consents: ") + e.what());
        return nullptr;
    }
}

// Tries again on each call while there is no client, so a session that becomes ready after a
// failed start is still picked up. An existing client is kept without looking at its session
// again.
bool ConsentsService::EnsureClient() {
    if (!consents_) consents_ = CreateConsents();
    return consents_ != nullptr;
}

core::Task<void> ConsentsService::StartAsync() {
    // Each start gets a fresh client.
    if (consents_) consents_->Dispose();
    // The cached list is not cleared here; earlier consents stay in it until a refresh replaces
    // them.
    consents_ = CreateConsents();
    if (!consents_) {
        debug_->LogWarning(Tag, "Failed to create consents object during startup");
        co_return;
    }
    // RefreshAsync logs a failed fetch and still completes, so the error handled below is chiefly
    // the time limit running out.
    auto refreshing = core::Tasks::Timeout(RefreshAsync(), StartTimeLimitSeconds);
    auto refreshed = co_await core::Tasks::Settle(refreshing);
    if (refreshed) co_return;
    // Settle yields the error as a value; rethrowing it lets the handlers tell a time-out from
    // other errors by type.
    try {
        std::rethrow_exception(refreshed.Error());
    } catch (const core::TimeoutException&) {
        debug_->LogWarning(Tag, "Timeout while refreshing consents during startup");
    } catch (const std::exception& e) {
        debug_->LogWarning(Tag, std::string("Error refreshing consents during startup: ") + e.what());
    }
}

// Without a client onFailed runs before this method returns, so callers must be ready for a
// callback during the call. On success the cache is replaced before onSuccess runs, which can then
// already look up the new list.
void ConsentsService::Refresh(std::function<void()> onSuccess, std::function<void()> onFailed) {
    if (!EnsureClient()) {
        debug_->LogWarning(Tag, "Cannot refresh consents: Sondel consents object is null");
        onFailed();
        return;
    }
    try {
        consents_->GetConsents(
            culture_->Name(),
            [this, onSuccess](const std::vector<Consent>& consents) {
                cache_ = consents;
                onSuccess();
            },
            [this, onFailed](Sondel::Consents::ErrorCode code, const std::string& message) {
                debug_->LogWarning(Tag, fmt::format("Error getting consents: Code {0}: {1}", Sondel::ToString(code), message));
                onFailed();
            });
    } catch (const std::exception& e) {
        debug_->LogError(Tag, std::string("Exception in Refresh: ") + e.what());
        onFailed();
    }
}

core::Task<void> ConsentsService::RefreshAsync() {
    // Held by the coroutine itself, so the warning after the wait does not go through this object.
    auto debug = debug_;
    auto done = std::make_shared<core::TaskCompletionSource<bool>>();
    // A failed fetch gives the result false, not an error: Refresh has already logged it, and the
    // check after the wait logs only a wait that was cancelled or broke.
    Refresh([done] { done->TrySetResult(true); }, [done] { done->TrySetResult(false); });
    auto waiting = done->GetTask();
    // Only the callbacks hold the source: a fetch that never answers ends this wait as cancelled.
    done.reset();
    auto outcome = co_await core::Tasks::Settle(waiting);
    if (!outcome) debug->LogWarning(Tag, "Error refreshing consents: " + outcome.ErrorText());
}

bool ConsentsService::IsFeatureEligible(Sondel::Consents::Fev fev) {
    return Sondel::Consents::IsFeatureEligible(fev);
}

// The forcing flag wins: with it on the answer is true even if the feature is off. With it off and
// the feature on, the SDK decides; with both off the answer is false.
bool ConsentsService::IsAgeCheckRequired() {
    const auto config = configs_->Data();
    if (config->ForceFevEnabled()) return true;
    if (config->FevEnabled()) return Sondel::Consents::ShouldPromptForAgeCheck();
    return false;
}

// Needs a client although only the cache is read, so after Dispose a filled cache gives nothing
// unless a new client can be created. The result is a copy, which a later replacement of the cache
// does not change.
std::optional<Consent> ConsentsService::GetConsent(const std::string& consentId) {
    if (!EnsureClient()) {
        debug_->LogWarning(Tag, "Cannot get consent: Sondel consents object is null");
        return std::nullopt;
    }
    for (const auto& consent : cache_)
        if (consent.Id == consentId) return consent;
    return std::nullopt;
}

core::Task<void> ConsentsService::UpdateAnswerAsync(const std::string& consentId, Answer answer) {
    if (!EnsureClient()) {
        debug_->LogWarning(Tag, "Cannot update answer: Sondel consents object is null");
        co_return;
    }
    // The lookup supplies the version that is sent along with the answer; for an identifier
    // missing from the cache nothing is sent.
    const auto consent = GetConsent(consentId);
    if (!consent) {
        debug_->LogWarning(Tag, "Cannot update answer: Consent with ID " + consentId + " not found");
        co_return;
    }
    debug_->Log(Tag, "Update answer: (" + consentId + ": " + Sondel::ConsentRecords::ToString(answer) + ").");
    auto updating = consents_->UpdateAnswerAsync(consentId, consent->Version, answer, std::nullopt, culture_->Name());
    auto updated = co_await core::Tasks::Settle(updating);
    if (!updated) {
        debug_->LogError(Tag, "Error updating answer: " + updated.ErrorText());
        co_return;
    }
    if (updated.Value().IsSuccessful()) {
        // The list in the reply becomes the cache, so the next GetConsent sees it without another
        // fetch. On either kind of failure the old list stays.
        cache_ = updated.Value().ConsentList;
        co_return;
    }
    debug_->LogError(Tag, fmt::format("Error when requesting consents: Code {0}: {1}",
                                      Sondel::ToString(updated.Value().Code), updated.Value().DebugMessage));
}

// Unlike an answer, the age needs no cached consent, only a client. A request can fail by an
// exception or by a reply with an error code, so the settled outcome and the reply are checked in
// turn.
core::Task<void> ConsentsService::SetPlayerAgeAsync(int age) {
    if (!EnsureClient()) {
        debug_->LogWarning(Tag, "Cannot set player age: Sondel consents object is null");
        co_return;
    }
    debug_->Log(Tag, fmt::format("Set player age to {0}.", age));
    auto setting = consents_->SetPlayerAgeAsync(age, culture_->Name());
    auto set = co_await core::Tasks::Settle(setting);
    if (!set) {
        debug_->LogError(Tag, "Error setting player age: " + set.ErrorText());
        co_return;
    }
    if (set.Value().IsSuccessful()) {
        cache_ = set.Value().ConsentList;
        co_return;
    }
    debug_->LogError(Tag, fmt::format("Error when requesting consents: Code {0}: {1}",
                                      Sondel::ToString(set.Value().Code), set.Value().DebugMessage));
}

// The cache is left as it is. A second call does nothing, since the pointer is empty after the
// first.
void ConsentsService::Dispose() {
    if (consents_) consents_->Dispose();
    consents_.reset();
}

} // namespace framework::privacy
