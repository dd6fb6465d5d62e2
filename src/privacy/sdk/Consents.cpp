/*
 * Fetches consents and sends answers for the session's player, and answers consent questions from
 * a shared cache. Requests go through Send, which first drops a cached copy belonging to another
 * player; a good response then replaces the cache and the device copy together in
 * ProcessConsentResponse. The callback forms check their arguments and hand the matching task to
 * Deliver. The static questions make no request: they call EnsureLoaded, which reads the device
 * copy if that has not been tried yet, and then look consents up by identifier.
 */
#include "privacy/sdk/Consents.h"

#include <algorithm>

#include "core/context/ProcessContext.h"
#include "core/tasks/Waits.h"
#include "framework/sondel/Analytics.h"
#include "framework/sondel/Player.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/native/DeviceInfo.h"
#include "framework/sondel/native/Logger.h"
#include "framework/sondel/native/Registry.h"
#include "privacy/sdk/ServiceCall.h"

namespace Sondel {
namespace {

using Result = Consents::ConsentsOperationResult;

// NotPresent records that the device copy was tried without success, which keeps EnsureLoaded from
// reading it again. lastGaidAnswer is the last answer RunTriggers reported; it is empty until
// there was one.
struct ConsentCache {
    Consents::LocalCacheState state = Consents::LocalCacheState::NotChecked;
    std::vector<Consents::Consent> consents;
    std::optional<Consents::Answer> lastGaidAnswer;
};

ConsentCache& Cache() {
    return core::ProcessContext::Current().Get<ConsentCache>();
}

// The pointer leads into the cache's vector, so Replace or CheckPlayer can invalidate it. Use it
// at once and do not keep it across a co_await.
const Consents::Consent* Cached(std::string_view id) {
    for (const auto& c : Cache().consents)
        if (c.Id == id) return &c;
    return nullptr;
}

void Replace(std::vector<Consents::Consent> consents) {
    // Keyed by identifier: a later entry with the same identifier wins.
    std::vector<Consents::Consent> unique;
    // A duplicate overwrites the earlier entry in place, so the order of first appearance is kept:
    // identifiers a, b, a give the second a, then b.
    for (auto& c : consents) {
        auto same = std::find_if(unique.begin(), unique.end(), [&](const auto& u) { return u.Id == c.Id; });
        if (same != unique.end())
            *same = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    Cache().consents = std::move(unique);
    // An empty list also counts as Loaded: the service answered, and there are no consents.
    Cache().state = Consents::LocalCacheState::Loaded;
}

void RunTriggers() {
    if (Cache().state != Consents::LocalCacheState::Loaded) return;
    const auto* gaid = Cached("gaid-collection-allowed");
    // Reports changes only: the answers Yes, Yes, No in a row are logged twice. While
    // lastGaidAnswer is empty it equals no answer, so the first real one passes.
    if (!gaid || gaid->Answer == Consents::Answer::NotAnswered || Cache().lastGaidAnswer == gaid->Answer) return;
    Cache().lastGaidAnswer = gaid->Answer;
    // This platform has no advertising id to collect; the device facts keep reporting none.
    Native::Logger::Log(Consents::Tag, std::string("Advertising id collection allowed: ") +
                                           (gaid->Answer == Consents::Answer::Yes ? "yes" : "no"));
}

// The device copy: the cache when it is loaded, else the registry's copy (not written back).
void EnsureLoaded() {
    auto& cache = Cache();
    if (cache.state != Consents::LocalCacheState::NotChecked) return;
    // Set before reading, so that each early return below leaves the state at NotPresent. The
    // registry is then read again only after CheckPlayer or ResetForTests has put the state back
    // to NotChecked.
    cache.state = Consents::LocalCacheState::NotPresent;
    const std::string stored = Native::Registry::Get(Consents::Tag, Consents::CachedConsentsKeyInRegistry);
    if (stored.empty()) return;
    auto parsed = ConsentRecords::ParseConsentList(stored);
    if (parsed.error) {
        Native::Logger::LogWarning(Consents::Tag, "Exception while trying to load consents from local cache: " +
                                                      *parsed.error);
        return;
    }
    Replace(std::move(parsed.consents));
    RunTriggers();
}

std::string PlayerIdOf(const Session& session) {
    auto player = session.GetCurrentPlayer();
    return player ? player->GetPlayerId() : std::string();
}

// The underscore is replaced in a caller's locale as well as in the device's: "en_US" is sent as
// "en-US".
std::string LocaleOrDevice(std::string locale) {
    if (locale.empty()) locale = Native::DeviceInfo::DeviceLocale();
    std::replace(locale.begin(), locale.end(), '_', '-');
    return locale;
}

Result Failure(Consents::ErrorCode code, std::string message) {
    Result result;
    result.Code = code;
    result.DebugMessage = std::move(message);
    return result;
}

// Code keeps its default None, which IsSuccessful requires.
Result Success(std::vector<Consents::Consent> consents) {
    Result result;
    result.ConsentList = std::move(consents);
    return result;
}

// Parses a consent list answer into the cache and stores it on the device.
Result ProcessConsentResponse(const Session& session, const std::string& body) {
    const std::string playerId = PlayerIdOf(session);
    auto parsed = ConsentRecords::ParseConsentList(body);
    // Leaving before anything is stored means an unreadable response keeps the previous cache and
    // device copy.
    if (parsed.error) return Failure(Consents::ErrorCode::OtherError, *parsed.error);
    // Replace gets a copy because the parsed list is also the result. That result is the list as
    // received, while the cache has duplicates merged.
    Replace(parsed.consents);
    // The raw body is stored, not the records, so EnsureLoaded can read it with the same parser.
    // The player's identifier goes with it because CheckPlayer needs it to tell whose copy this
    // is.
    Native::Registry::Set(Consents::Tag, Consents::CachedConsentsKeyInRegistry, body);
    Native::Registry::Set(Consents::Tag, Consents::CachedPlayerIdKeyInRegistry, playerId);
    RunTriggers();
    return Success(std::move(parsed.consents));
}

Result FailedResponse(const engine::WebResponse& response) {
    // A transport error is tested first, as the status code says nothing useful then. Of the
    // remaining responses only 400 blames the parameters; a 500, for example, becomes OtherError
    // with the body as its message.
    if (response.error != engine::WebRequestError::None)
        return Failure(Consents::ErrorCode::NetworkError, response.errorText);
    return Failure(response.statusCode == 400 ? Consents::ErrorCode::InvalidParameters
                                              : Consents::ErrorCode::OtherError,
                   response.body);
}

core::Json AnswerBody(const std::string& id, const std::string& version, Consents::Answer answer,
                      const std::optional<std::map<std::string, std::string>>& properties) {
    // Absent properties are sent as JSON null, while a present but empty map is sent as {}.
    core::Json props = nullptr;
    if (properties) {
        props = core::Json::object();
        for (const auto& [key, value] : *properties)
            props[key] = value;
    }
    return core::Json{{"id", id}, {"version", version}, {"answer", ConsentRecords::AnswerText(answer)}, {"properties", props}};
}

void LogAnswerEvent(const std::string& id, const std::string& version, Consents::Answer answer) {
    Analytics::LogStatic("gdpr_api", core::Json{{"gdpr_event", "consent_answer_updated"},
                                                {"id", id},
                                                {"version", version},
                                                {"answer", ConsentRecords::AnswerText(answer)}});
}

} // namespace

// These are consent identifiers that Cached compares exactly. If one no longer matches the
// service's spelling, IsFeatureEligible finds no consent for the feature and answers false
// whenever the age consent is present.
const char* Consents::FevKeyName(Fev fev) {
    switch (fev) {
    case Fev::AccountMarketing: return "agecheck-account-marketing";
    case Fev::AccountReadable: return "agecheck-account-readable";
    case Fev::ATT: return "agecheck-att";
    case Fev::Login3rdParty: return "agecheck-login-3rd-party";
    case Fev::PushMessages: return "agecheck-push-messages";
    case Fev::MlExperiments: return "agecheck-ml-experiments";
    case Fev::SocialSharing: return "agecheck-social-sharing";
    case Fev::Surveys: return "agecheck-surveys";
    case Fev::TextChat: return "agecheck-text-chat";
    case Fev::TextInput: return "agecheck-text-input";
    case Fev::PersonalizedOffers: return "gdpr.personalised-offers";
    case Fev::MaxMediation: return "agecheck-max-mediation";
    }
    return "";
}

Consents::Consents(std::shared_ptr<Session> session) : SondelService("Consents"), session_(std::move(session)) {
    if (!session_) throw ArgumentNullException("session");
    // The player is compared only once the session is initialised. For a session that is not there
    // yet, Send makes the same check before its request.
    if (session_->GetInitStatus() == Session::InitStatus::Initialized) CheckPlayer();
}

Consents::~Consents() = default;

void Consents::CheckPlayer() {
    const std::string stored = Native::Registry::Get(Tag, CachedPlayerIdKeyInRegistry);
    const std::string current = PlayerIdOf(*session_);
    // No stored identifier means there is no owner to compare, and nothing is dropped. Stored "p1"
    // against current "p2" drops the copy, and so does a session without a current player, whose
    // identifier reads as empty.
    if (stored.empty() || stored == current) return;
    // Another player's consents are not this player's.
    auto& cache = Cache();
    // NotChecked rather than NotPresent, so that EnsureLoaded looks at the registry again for the
    // new player.
    cache.state = LocalCacheState::NotChecked;
    cache.consents.clear();
    Native::Registry::Remove(Tag, CachedConsentsKeyInRegistry);
    Native::Registry::Remove(Tag, CachedPlayerIdKeyInRegistry);
}

// The common path of fetches and answers. As a coroutine it takes its arguments by value, so they
// stay valid in its frame while the request is under way.
core::Task<Result> Consents::Send(std::string method, std::string version, std::string endpoint, core::Json body,
                                  std::string locale, core::CancellationToken cancel) {
    if (!session_->IsAlive()) {
        Native::Logger::Log(Tag, "Can't perform request - session was disposed!");
        co_return Failure(ErrorCode::OtherError, "Session was disposed");
    }
    // The player may have logged in since this client was made.
    if (session_->GetInitStatus() == Session::InitStatus::Initialized) CheckPlayer();
    detail::ServiceCall call;
    call.method = std::move(method);
    call.service = "consent";
    call.version = std::move(version);
    call.endpoint = std::move(endpoint);
    call.query = {{"locale", LocaleOrDevice(std::move(locale))}};
    call.body = std::move(body);
    auto sending = detail::SendServiceCall(session_, life(), std::move(call), cancel);
    const engine::WebResponse response = co_await sending;
    // Both the status and the transport must be good. A response to an answer is handled like a
    // fetch: its body has to be a consent list and replaces the whole cache.
    if (response.statusCode == 200 && response.error == engine::WebRequestError::None)
        co_return ProcessConsentResponse(*session_, response.body);
    co_return FailedResponse(response);
}

core::Task<Result> Consents::GetConsentsAsync(std::string locale, core::CancellationToken cancel) {
    ThrowIfDisposed();
    // Taken before the request: a session that was already disposed gets its failure back without
    // the fallback, while one that ends during the request may still use the kept consents.
    const bool alive = session_->IsAlive();
    auto sending = Send("GET", "1", "player/consents", nullptr, std::move(locale), cancel);
    Result result = co_await sending;
    if (result.IsSuccessful() || !alive) co_return result;
    // Without an answer, the consents this device kept from the last fetch.
    EnsureLoaded();
    // The fallback is returned as a success, so the caller sees the kept consents and not the
    // request's error. With nothing kept, or an empty list, the original failure is returned.
    if (Cache().state == LocalCacheState::Loaded && !Cache().consents.empty()) co_return Success(Cache().consents);
    co_return result;
}

// Not a coroutine: ThrowIfDisposed throws directly at the caller, and the analytics event is
// logged before the request, so it records the attempt and not the service's acceptance.
core::Task<Result> Consents::UpdateAnswerAsync(std::string consentId, std::string version, Answer answer,
                                               std::optional<std::map<std::string, std::string>> properties,
                                               std::string locale, core::CancellationToken cancel) {
    ThrowIfDisposed();
    LogAnswerEvent(consentId, version, answer);
    // The identifier is escaped because it becomes one segment of the path; a slash in it would
    // otherwise split it in two.
    const std::string endpoint = "players/" + detail::EscapePathSegment(PlayerIdOf(*session_)) + "/consents";
    // A failed answer stays failed: the stored consents are no answer to it.
    return Send("POST", "2", endpoint, AnswerBody(consentId, version, answer, properties), std::move(locale), cancel);
}

core::Task<Result> Consents::UpdateAnswersAsync(std::vector<ConsentUpdate> updates, std::string locale,
                                                core::CancellationToken cancel) {
    ThrowIfDisposed();
    if (updates.empty()) co_return Failure(ErrorCode::InvalidParameters, "No consent updates provided");
    core::Json answers = core::Json::array();
    // The whole batch is checked before any event is logged or anything is sent. If the third of
    // three updates lacks a version, the first two leave no trace either.
    for (const auto& u : updates) {
        if (u.ConsentId.empty() || u.ConsentVersion.empty())
            co_return Failure(ErrorCode::InvalidParameters,
                              "All consent updates must have valid ConsentId and ConsentVersion");
        answers.push_back(AnswerBody(u.ConsentId, u.ConsentVersion, u.Answer, u.Properties));
    }
    for (const auto& u : updates)
        LogAnswerEvent(u.ConsentId, u.ConsentVersion, u.Answer);
    auto sending = Send("POST", "2", "player/batch", core::Json{{"answers", answers}}, std::move(locale), cancel);
    Result result = co_await sending;
    co_return result;
}

core::Task<Result> Consents::SetPlayerAgeAsync(int age, std::string locale, core::CancellationToken cancel) {
    // The cache must be loaded before the lookup, or the version of the consent kept on the device
    // would be missed.
    EnsureLoaded();
    const auto* cached = Cached(AgeConsentKey);
    // The answer refers to the version the player's device knows, with "1.0" when no age consent
    // is cached. The age travels as text in the properties: 12 is sent as {"age": "12"}.
    const std::string version = cached ? cached->Version : "1.0";
    return UpdateAnswerAsync(AgeConsentKey, version, Answer::Yes,
                             std::map<std::string, std::string>{{"age", std::to_string(age)}}, std::move(locale),
                             cancel);
}

void Consents::Deliver(core::Task<Result> task, ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
    // The lambda captures nothing on purpose: the closure object is gone after this statement,
    // while parameters live in the coroutine's frame. For the same reason it holds the life object
    // instead of using this, as the client may be destroyed before the task ends.
    [](core::Task<Result> task, std::shared_ptr<Life> life, ConsentsSuccessCallback onSuccess,
       ErrorCallback onError) -> core::Task<void> {
        // Never inside the call, also when the outcome is known at once.
        if (task.IsCompleted()) co_await core::Tasks::Yield();
        // The outcome is only recorded inside the try block and delivered after it. A callback
        // that throws is thus not mistaken for a failed request, which would run onError as a
        // second callback.
        std::optional<Result> result;
        std::string failure;
        bool cancelled = false;
        try {
            Result value = co_await task;
            result = std::move(value);
        } catch (const core::OperationCanceledException&) {
            cancelled = true;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // Checked after the wait, because the client may have gone meanwhile; in that case neither
        // callback runs.
        if (life->destroyed || life->disposed) co_return;
        detail::Guarded(Tag, [&] {
            if (cancelled) return onError(ErrorCode::OtherError, "The request was cancelled");
            // No result and no cancellation means the task threw, and the exception's text is
            // passed on.
            if (!result) return onError(ErrorCode::OtherError, failure);
            if (result->IsSuccessful()) return onSuccess(result->ConsentList);
            onError(result->Code, result->DebugMessage);
        });
    }(std::move(task), life(), std::move(onSuccess), std::move(onError))
        .Forget();
}

void Consents::GetConsents(std::string locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    // Checked before the request starts, so a missing callback shows up at the call and not later,
    // when the outcome is due.
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    Deliver(GetConsentsAsync(std::move(locale)), std::move(onSuccess), std::move(onError));
}

void Consents::UpdateAnswer(std::string consentId, std::string version, Answer answer,
                            std::optional<std::map<std::string, std::string>> properties, std::string locale,
                            ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    // Checked before UpdateAnswerAsync runs, so a missing callback neither logs an event nor sends
    // the answer.
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    Deliver(UpdateAnswerAsync(std::move(consentId), std::move(version), answer, std::move(properties),
                              std::move(locale)),
            std::move(onSuccess), std::move(onError));
}

void Consents::SetPlayerAge(int age, std::string locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError) {
    ThrowIfDisposed();
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    Deliver(SetPlayerAgeAsync(age, std::move(locale)), std::move(onSuccess), std::move(onError));
}

// Tests run from general to specific, and the first that applies decides. For example, with an age
// consent cached and "agecheck-att" unanswered, ATT is eligible only if that consent's
// "default-answer" is "answer-yes".
bool Consents::IsFeatureEligible(Fev fev) {
    const char* key = FevKeyName(fev);
    EnsureLoaded();
    // Without a loaded list nothing is known about the player, so the feature stays off.
    if (Cache().state != LocalCacheState::Loaded) return false;
    // A loaded list without an age consent means the features are not gated, so this answers true
    // before the feature's own consent is looked at, even if that one says No.
    if (!Cached(AgeConsentKey)) return true;
    const auto* consent = Cached(key);
    if (!consent) return false;
    if (consent->Answer == Answer::Yes) return true;
    if (consent->Answer == Answer::No) return false;
    // Reached for NotAnswered and Obsolete, which both fall back to the consent's default; without
    // one the answer is no.
    auto it = consent->Properties.find("default-answer");
    return it != consent->Properties.end() && it->second == "answer-yes";
}

bool Consents::ShouldPromptForAgeCheck() {
    EnsureLoaded();
    const auto* age = Cached(AgeConsentKey);
    // Only an age consent that is present and unanswered asks for the prompt. A missing one does
    // not, and neither does an Obsolete answer.
    return age && age->Answer == Answer::NotAnswered;
}

// Tells that a consent list is loaded, not that it contains a TCF consent. Ask this first to tell
// an empty GetTcfConsent that means "not known yet" from one that means "not in the list".
bool Consents::IsTcfConsentReady() {
    EnsureLoaded();
    return Cache().state == LocalCacheState::Loaded;
}

std::optional<Consents::Consent> Consents::GetTcfConsent() {
    EnsureLoaded();
    const auto* tcf = Cached(TcfConsentKey);
    if (!tcf) return std::nullopt;
    // Returned as a copy, so the caller may keep it after the cache is replaced.
    return *tcf;
}

bool Consents::IsPaymentServicesActApplicable() {
    EnsureLoaded();
    const auto* psa = Cached(PsaConsentKey);
    // An unanswered consent already counts as applicable; No, Obsolete or a missing consent does
    // not.
    return psa && (psa->Answer == Answer::NotAnswered || psa->Answer == Answer::Yes);
}

// Clears only memory. The registry keeps its copy, so the next question loads it again unless the
// test removes that too.
void Consents::ResetForTests() {
    Cache() = ConsentCache{};
}

const char* ToString(Consents::ErrorCode code) {
    switch (code) {
    case Consents::ErrorCode::None: return "None";
    case Consents::ErrorCode::NetworkError: return "NetworkError";
    case Consents::ErrorCode::InvalidParameters: return "InvalidParameters";
    case Consents::ErrorCode::OtherError: return "OtherError";
    }
    // Only a value cast from outside the enumeration gets here.
    return "OtherError";
}

// Gives the enumerator's own name, unlike FevKeyName, which gives the consent identifier:
// MaxMediation is "MaxMediation" here and "agecheck-max-mediation" there. A new feature needs an
// entry in both.
const char* ToString(Consents::Fev fev) {
    switch (fev) {
    case Consents::Fev::AccountMarketing: return "AccountMarketing";
    case Consents::Fev::AccountReadable: return "AccountReadable";
    case Consents::Fev::ATT: return "ATT";
    case Consents::Fev::Login3rdParty: return "Login3rdParty";
    case Consents::Fev::PushMessages: return "PushMessages";
    case Consents::Fev::MlExperiments: return "MlExperiments";
    case Consents::Fev::SocialSharing: return "SocialSharing";
    case Consents::Fev::Surveys: return "Surveys";
    case Consents::Fev::TextChat: return "TextChat";
    case Consents::Fev::TextInput: return "TextInput";
    case Consents::Fev::PersonalizedOffers: return "PersonalizedOffers";
    case Consents::Fev::MaxMediation: return "MaxMediation";
    }
    return "ATT";
}

} // namespace Sondel
