/*
 * Fetches the player's consents, then compares the creation times of the TC strings on the device
 * and in the backend to decide which side is copied to the other. InitializeAsync must succeed
 * before SyncTcfDataAsync does any work, and SyncTcfDataAsync calls UploadBackup when the device's
 * data is to be kept. Each of these operations links the caller's token with the helper's own, so
 * Dispose cancels whatever is still running. The policy tests and the analytics are static and
 * depend on the shared "tcf" consent, not on a helper's state.
 */
#include "privacy/tcf/ConsentsHelper.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "framework/sondel/Analytics.h"
#include "privacy/tcf/Inspector.h"
#include "privacy/tcf/TcfLog.h"

namespace Sondel::TcfConsent {
namespace {

using ::Sondel::Consents;

// A character's position is its 6-bit value, so the order matters: 'A' is 0, 'a' is 26, '0' is 52,
// '-' is 62 and '_' is 63.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// True only for "true" in any case, with blanks around it allowed.
bool ParsesAsTrue(std::string value) {
    // Taking unsigned char keeps bytes above 127 from reaching std::isspace as negative numbers,
    // which is undefined.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    value.erase(value.begin(), std::find_if_not(value.begin(), value.end(), blank));
    // base() turns the reverse iterator into the position just past the last non-blank character,
    // so only trailing blanks are erased.
    value.erase(std::find_if_not(value.rbegin(), value.rend(), blank).base(), value.end());
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value == "true";
}

// A missing consent, a missing property and a value other than "true" all give false.
bool AnswerProperty(const char* key) {
    const auto tcf = Consents::GetTcfConsent();
    if (!tcf || tcf->AnswerProperties.empty()) return false;
    auto it = tcf->AnswerProperties.find(key);
    return it != tcf->AnswerProperties.end() && ParsesAsTrue(it->second);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

const core::UtcTime ConsentsHelper::UnixEpoch{};

ConsentsHelper::ConsentsHelper(std::shared_ptr<::Sondel::Session> session)
    : consents_(std::make_unique<Consents>(std::move(session))) {}

ConsentsHelper::~ConsentsHelper() {
    Dispose();
}

core::Task<void> ConsentsHelper::InitializeAsync(core::CancellationToken token) {
    // Consents that are already there count as initialised, and no fetch is made.
    if (isDisposed_ || isInitialized_ || Consents::IsTcfConsentReady()) {
        isInitialized_ = true;
        co_return;
    }
    Log::Info("Initializing Sondel consents helper.");
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource({cancellation_.Token(), token});
    auto fetching = consents_->GetConsentsAsync({}, linked.Token());
    // Settle holds a thrown error as a value, so the linked source is disposed before the error is
    // rethrown.
    auto fetched = co_await core::Tasks::Settle(fetching);
    linked.Dispose();
    if (!fetched) std::rethrow_exception(fetched.Error());
    if (fetched.Value().IsSuccessful()) {
        Log::Info("Successfully initialized Sondel consents helper.");
        isInitialized_ = true;
    } else {
        // An unsuccessful result is only logged, unlike a thrown error; callers learn of it
        // through IsInitialized.
        Log::Error(fmt::format("Failed to initialize Sondel consents helper: {0}: {1}",
                               ::Sondel::ToString(fetched.Value().Code), fetched.Value().DebugMessage));
        isInitialized_ = false;
    }
}

core::Task<void> ConsentsHelper::SyncTcfDataAsync(core::CancellationToken token) {
    if (isDisposed_ || !isInitialized_ || !Consents::IsTcfConsentReady()) {
        Log::Error("Failed to synchronize TCF consents data with Sondel consents data because class has already been "
                   "disposed.");
        isInitialized_ = false;
        co_return;
    }
    Log::Info("Synchronizing TCF consents data with Sondel consents data.");
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource({cancellation_.Token(), token});
    const auto tcf = Consents::GetTcfConsent();
    if (!tcf) co_return;
    const auto& properties = tcf->AnswerProperties;
    auto property = [&](const char* key) -> std::optional<std::string> {
        auto it = properties.find(key);
        if (it == properties.end()) return std::nullopt;
        return it->second;
    };
    // A missing property and an empty one are treated alike: both take the epoch and so lose to a
    // string with a later date.
    const std::string backend = property("tcstring").value_or("");
    const core::UtcTime backendTime = backend.empty() ? UnixEpoch : DecodeBase64Time(backend);
    const std::string device = Inspector::GetTcfString();
    const core::UtcTime deviceTime = device.empty() ? UnixEpoch : DecodeBase64Time(device);
    // Equal times take this branch too, so on a tie the device's data is never overwritten by the
    // backup.
    if (backendTime <= deviceTime) {
        // With the device at the epoch, the backend has no later string either, so there is
        // nothing to upload or restore.
        if (deviceTime == UnixEpoch) {
            Log::Info("Synchronization of TCF consents data skipped because there is no TCF data on the device.");
            co_return;
        }
        const auto additional = property("addtlconsents");
        // The time alone can't show that both sides match, since the additional consents are
        // stored apart from the TC string. A missing "addtlconsents" property counts as a
        // difference and leads to an upload.
        if (backend == device && additional && *additional == Inspector::GetAdditionalConsentsString()) {
            Log::Info("Synchronization of TCF consents data skipped because both the TCF string and non-TCF consents "
                      "are the same as the ones in the Sondel backend.");
            co_return;
        }
        Log::Info("Synchronizing TCF consents data and uploading backup to Sondel backend.");
        auto uploading = UploadBackup(linked.Token());
        auto uploaded = co_await core::Tasks::Settle(uploading);
        linked.Dispose();
        if (!uploaded) std::rethrow_exception(uploaded.Error());
        co_return;
    }
    // The backend's string is the later one here. Without a backup to import, the device's data
    // stays as it is.
    const auto backup = property("tcdata");
    if (backup && !backup->empty()) {
        Log::Info("Synchronizing TCF consents data and restoring backup from Sondel consents data.");
        Inspector::ImportBackup(*backup);
    }
}

core::Task<void> ConsentsHelper::UploadBackup(core::CancellationToken token) {
    const auto tcf = Consents::GetTcfConsent();
    if (!tcf) {
        Log::Error("Failed to upload TCF consents backup to Sondel backend because no TCF consent was found in Sondel "
                   "consents.");
        co_return;
    }
    Log::Info("Uploading TCF consents backup to Sondel backend.");
    auto linked = core::CancellationTokenSource::CreateLinkedTokenSource({cancellation_.Token(), token});
    std::map<std::string, std::string> properties;
    auto add = [&](const char* key, std::string value) {
        // Empty values are left out, so the answer carries a property only when the library has
        // something for it.
        if (!value.empty()) properties[key] = std::move(value);
    };
    add("tcdata", Inspector::ExportBackup());
    add("tcstring", Inspector::GetTcfString());
    add("addtlconsents", Inspector::GetAdditionalConsentsString());
    // The upload is itself an answer: it records Yes for the consent's current id and version,
    // with the backup as its properties.
    auto updating = consents_->UpdateAnswerAsync(tcf->Id, tcf->Version, Consents::Answer::Yes, properties, {},
                                                 linked.Token());
    auto updated = co_await core::Tasks::Settle(updating);
    linked.Dispose();
    if (!updated) std::rethrow_exception(updated.Error());
    if (updated.Value().IsSuccessful()) {
        Log::Info("Successfully uploaded TCF consents backup to Sondel backend.");
    } else {
        Log::Error(fmt::format("Failed to upload TCF consents backup to Sondel backend: {0}: {1}",
                               ::Sondel::ToString(updated.Value().Code), updated.Value().DebugMessage));
    }
}

void ConsentsHelper::Dispose() {
    // The destructor calls this as well, so a second call must do nothing.
    if (isDisposed_) return;
    isDisposed_ = true;
    // Cancelling comes first, so running operations are told to stop before the consents object
    // they use is disposed.
    cancellation_.Cancel();
    cancellation_.Dispose();
    consents_->Dispose();
}

core::UtcTime ConsentsHelper::DecodeBase64Time(const std::string& tcString) {
    // Character 0 is skipped and six more are read, so at least 7 characters are needed.
    if (tcString.size() <= 6) return UnixEpoch;
    std::int64_t t = 0;
    for (std::size_t i = 1; i <= 6; ++i) {
        const auto at = kAlphabet.find(tcString[i]);
        // Base-64 digits, highest first: "AAAABA" in characters 1 to 6 gives 1 * 64 + 0 = 64,
        // which is 6400 ms after the epoch. A character outside the alphabet adds -1 to the sum
        // and does not stop the decoding.
        t = t * 64 + (at == std::string_view::npos ? -1 : static_cast<std::int64_t>(at));
    }
    return UnixEpoch + std::chrono::milliseconds(t * 100);
}

bool ConsentsHelper::IsDialogDisabled() {
    return AnswerProperty("prompt-disabled");
}

bool ConsentsHelper::IsDialogForced() {
    return AnswerProperty("prompt-forced");
}

bool ConsentsHelper::IsTcfDialogRequired() {
    const auto tcf = Consents::GetTcfConsent();
    // An unanswered consent needs the dialog whatever its properties say. With no consent at all
    // the result is false, because IsDialogForced then finds no property.
    if (tcf && tcf->Answer == Consents::Answer::NotAnswered) return true;
    return IsDialogForced();
}

bool ConsentsHelper::IsChild() {
    const auto tcf = Consents::GetTcfConsent();
    // A missing consent is treated like the answer No.
    return !tcf || tcf->Answer == Consents::Answer::No;
}

void ConsentsHelper::RecordDialogAnalytics(bool isOptionsDialog, bool isShowing, bool isSuccess, Status status) {
    // The closing event carries only the dialog kind; `isSuccess` and `status` are not used for
    // it.
    if (!isShowing) {
        ::Sondel::Analytics::LogStatic("sdk_tcf_consent_closed", core::Json{{"is_options_dialog", isOptionsDialog}});
        return;
    }
    const auto tcf = Consents::GetTcfConsent();
    core::Json parameters = core::Json::object();
    // The event is sent even without a consent, with "unknown" as the answer and an empty version.
    parameters["consent_answer"] = tcf ? Lower(ConsentRecords::ToString(tcf->Answer)) : "unknown";
    parameters["popup_version"] = tcf ? tcf->Version : "";
    parameters["cmp_status"] = Lower(ToString(status));
    parameters["consent_shown"] = isSuccess;
    parameters["prompt_disabled"] = IsDialogDisabled();
    parameters["prompt_forced"] = IsDialogForced();
    parameters["is_options_dialog"] = isOptionsDialog;
    ::Sondel::Analytics::LogStatic("sdk_tcf_check_show_consent", parameters);
}

} // namespace Sondel::TcfConsent
