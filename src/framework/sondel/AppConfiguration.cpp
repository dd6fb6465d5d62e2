/*
 * Fetches the app's configuration from the backend, checks its signature and hands the result to
 * one of two callbacks. FetchDetailed starts Fetch, which turns the response into an Outcome, and
 * Deliver awaits that and picks the callback. The last verified configuration is kept in the
 * registry; its signature goes out as the If-None-Match header, and a 304 answer is served from
 * that copy. Both coroutines own what they need through shared pointers, so the AppConfiguration
 * object may be destroyed while a request is out.
 */
#include "framework/sondel/AppConfiguration.h"

#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/SondelSDK.h"
#include "framework/sondel/native/Registry.h"
#include "services/sondel/SondelSignature.h"

namespace Sondel {
namespace {

constexpr const char* kTag = "AppConfiguration";
constexpr const char* kSection = "appConfiguration";

// When ok is true only details counts; otherwise code and message do. The default is a failure, so
// success has to be set explicitly.
struct Outcome {
    bool ok = false;
    AppConfiguration::ConfigurationDetails details;
    AppConfiguration::ErrorCode code = AppConfiguration::ErrorCode::None;
    std::string message;
};

Outcome Failure(AppConfiguration::ErrorCode code, std::string message) {
    Outcome outcome;
    outcome.code = code;
    outcome.message = std::move(message);
    return outcome;
}

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// them apart from empty text.
std::string Text(const core::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Tolerates bad input instead of failing the fetch: from a list holding {"id": "a"} and 5 it makes
// one rule, with Id "a" and the other fields empty. Anything but an array gives no rules.
std::vector<AppConfiguration::ManageRule> ReadRules(const core::Json& list) {
    std::vector<AppConfiguration::ManageRule> rules;
    if (!list.is_array()) return rules;
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        AppConfiguration::ManageRule rule;
        rule.Type = Text(item, "type");
        rule.Id = Text(item, "id");
        rule.EventFinishTime = Text(item, "eventFinishTime");
        rule.RecommendationId = Text(item, "recommendationId");
        rule.Schedule = Text(item, "schedule");
        if (auto labels = item.find("ruleLabels"); labels != item.end() && labels->is_array())
            for (const auto& label : *labels)
                if (label.is_string()) rule.RuleLabels.push_back(label.get<std::string>());
        rules.push_back(std::move(rule));
    }
    return rules;
}

// Uses the same keys as ReadRules, which reads this text back from the registry; a key changed in
// one must change in the other.
core::Json WriteRules(const std::vector<AppConfiguration::ManageRule>& rules) {
    core::Json list = core::Json::array();
    for (const auto& rule : rules) {
        list.push_back(core::Json{{"type", rule.Type},
                                  {"id", rule.Id},
                                  {"eventFinishTime", rule.EventFinishTime},
                                  {"recommendationId", rule.RecommendationId},
                                  {"ruleLabels", rule.RuleLabels},
                                  {"schedule", rule.Schedule}});
    }
    return list;
}

// The last configuration that verified, kept for "not modified" answers.
std::optional<AppConfiguration::ConfigurationDetails> StoredDetails() {
    AppConfiguration::ConfigurationDetails details;
    details.Signature = Native::Registry::Get(kSection, "signature");
    // The signature doubles as the mark that something is stored.
    if (details.Signature.empty()) return std::nullopt;
    details.Configuration = Native::Registry::Get(kSection, "configuration");
    auto rules = core::ParseJson(Native::Registry::Get(kSection, "manageRules"));
    // Rules that do not parse are left out, and the stored configuration is still used.
    if (rules) details.ManageRules = ReadRules(*rules.value);
    return details;
}

void Store(const AppConfiguration::ConfigurationDetails& details) {
    Native::Registry::Set(kSection, "configuration", details.Configuration);
    Native::Registry::Set(kSection, "manageRules", core::WriteJson(WriteRules(details.ManageRules)));
    // Written last, because StoredDetails takes a missing signature to mean nothing is stored: a
    // first store cut short is then ignored.
    Native::Registry::Set(kSection, "signature", details.Signature);
}

core::Task<Outcome> Fetch(std::shared_ptr<Session::State> session,
                          std::shared_ptr<SondelService::Life> life) {
    // A reference into the session state, which the shared_ptr parameter keeps alive for as long
    // as the coroutine runs.
    const IdentitySessionParameters& params = session->params;
    // Read once before the request, so the signature sent and the details used for a 304 come from
    // the same copy.
    const auto stored = StoredDetails();
    core::Json body{{"app",
                     {{"appId", params.ClientId},
                      {"version", params.ClientVersion},
                      {"distributionChannel", params.DistributionChannel},
                      {"sondelSdkVersion", SondelSDK::Version}}},
                    {"variables", core::Json::object()},
                    {"request", core::Json::object()}};
    const std::string accessToken = session->accessToken ? session->accessToken->Token : std::string();
    auto request = detail::JsonRequest("POST", detail::ServiceUrl(params, "configuration", "1", "config"),
                                       body, accessToken);
    if (stored) request.Header("If-None-Match", stored->Signature);
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource(
        {life->source.Token(), session->life->source.Token()});
    auto sending = engine::WebClient::Send(std::move(request), linked.Token());
    const engine::WebResponse response = co_await sending;
    linked.Dispose();

    // Thrown rather than returned as an Outcome; Deliver catches it and reports ErrorOther with
    // the exception's text.
    if (response.error == engine::WebRequestError::Cancelled) throw core::OperationCanceledException();
    if (response.error != engine::WebRequestError::None)
        co_return Failure(AppConfiguration::ErrorCode::ErrorNetwork, response.errorText);

    AppConfiguration::ConfigurationDetails details;
    // A 304 carries no configuration of its own, so without a stored copy there is nothing to
    // deliver.
    if (response.statusCode == 304) {
        if (!stored)
            co_return Failure(AppConfiguration::ErrorCode::ErrorOther, "Not modified, but nothing is stored");
        details = *stored;
    } else if (response.IsSuccess()) {
        auto parsed = core::ParseJson(response.body);
        // Catches a missing configuration as well as one of the wrong type, which lets the lines
        // below read it as a string without another test.
        if (!parsed || !parsed.value->is_object() || !(*parsed.value)["configuration"].is_string()) {
            const std::string reason = parsed ? "the answer has no configuration text"
                                              : "not JSON (at byte " + std::to_string(parsed.errorByte) + ")";
            Native::Logger::LogError(kTag, "Parsing configuration failed: " + reason);
            co_return Failure(AppConfiguration::ErrorCode::ErrorOther, "Parse error");
        }
        const core::Json& json = *parsed.value;
        details.Configuration = json["configuration"].get<std::string>();
        details.Signature = Text(json, "signature");
        // Rules are optional: without the key a null value is passed, and ReadRules turns that
        // into an empty list.
        details.ManageRules = ReadRules(json.contains("manageRules") ? json["manageRules"] : core::Json());
    } else {
        const long status = response.statusCode;
        std::string message = "HTTP " + std::to_string(status);
        // The server's own message replaces the plain "HTTP 404" style text when the body is a
        // JSON object with a non-empty message.
        if (auto parsed = core::ParseJson(response.body); parsed && parsed.value->is_object())
            if (auto text = Text(*parsed.value, "message"); !text.empty()) message = text;
        // 401 and everything from 500 up count as ErrorOther; the remaining statuses, such as 400,
        // 404 or 499, blame the request's parameters.
        const auto code = status == 401 || status > 499 ? AppConfiguration::ErrorCode::ErrorOther
                                                        : AppConfiguration::ErrorCode::ErrorInvalidParameters;
        co_return Failure(code, message);
    }
    // Applies to the stored copy too, so a 304 fails here if the stored text no longer matches its
    // signature under the current ClientSecret.
    if (!services::VerifySondelSignature(params.ClientSecret, details.Configuration, details.Signature))
        co_return Failure(AppConfiguration::ErrorCode::ErrorSignatureMismatch, "Signature didn't match");
    // Comes after the check, so a rejected answer leaves the previous stored configuration in
    // place. After a 304 the registry already holds these details.
    if (response.statusCode != 304) Store(details);
    Outcome outcome;
    outcome.ok = true;
    outcome.details = std::move(details);
    co_return outcome;
}

// Calls exactly one of the callbacks, once, unless the service has been destroyed by then.
// Exceptions from the fetch, cancellation included, become an ErrorOther call.
core::Task<void> Deliver(core::Task<Outcome> fetch, std::shared_ptr<SondelService::Life> life,
                         AppConfiguration::FetchDetailedSuccessCallback onSuccess,
                         AppConfiguration::ErrorCallback onError) {
    std::optional<Outcome> outcome;
    std::string failure = "The request was cancelled";
    try {
        Outcome value = co_await fetch;
        outcome = std::move(value);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Tests `destroyed`, not `disposed`: a service that is disposed but still exists gets its
    // callback.
    if (life->destroyed) co_return;
    if (!outcome) {
        detail::Guarded(kTag, [&] { onError(AppConfiguration::ErrorCode::ErrorOther, failure); });
    } else if (outcome->ok) {
        detail::Guarded(kTag, [&] { onSuccess(outcome->details); });
    } else {
        detail::Guarded(kTag, [&] { onError(outcome->code, outcome->message); });
    }
}

} // namespace

const char* ToString(AppConfiguration::ErrorCode code) {
    switch (code) {
    case AppConfiguration::ErrorCode::None:
        return "None";
    case AppConfiguration::ErrorCode::ErrorSignatureMismatch:
        return "ErrorSignatureMismatch";
    case AppConfiguration::ErrorCode::ErrorOther:
        return "ErrorOther";
    case AppConfiguration::ErrorCode::ErrorInvalidParameters:
        return "ErrorInvalidParameters";
    case AppConfiguration::ErrorCode::ErrorNetwork:
        return "ErrorNetwork";
    }
    // A value outside the enum gives null, so check the result before building a std::string from
    // it.
    return nullptr;
}

AppConfiguration::AppConfiguration(std::shared_ptr<Session> session)
    : SondelService("AppConfiguration"), session_(std::move(session)) {
    if (!session_) throw ArgumentNullException("session");
}

AppConfiguration::~AppConfiguration() = default;

// Missing callbacks and a disposed service throw at the call; later failures arrive through
// onError.
void AppConfiguration::FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError) {
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onError) throw ArgumentNullException("onError");
    ThrowIfDisposed();
    // With a dead session onError runs before this method returns, so callers must be ready for a
    // callback during the call itself.
    if (!session_->IsAlive()) {
        const std::string message = "Can't perform request - session was disposed!";
        Native::Logger::LogError(kTag, message);
        detail::Guarded(kTag, [&] { onError(ErrorCode::ErrorOther, message); });
        return;
    }
    auto fetch = Fetch(session_->state(), life());
    // The fetch is moved into Deliver, which owns it from here on; nothing waits for Deliver, so
    // the callbacks are the only way to learn the result.
    Deliver(std::move(fetch), life(), std::move(onSuccess), std::move(onError)).Forget();
}

} // namespace Sondel
