#pragma once
// The SDK's consent client: the player's consents from the backend's consent service, answers
// (the age among them), and the questions the rest of the game asks about consents. The consents
// live in one cache for the whole process, shared by every client and kept on the device (the SDK
// registry) so that the questions answer from the last session's consents before any fetch; a stored
// copy of another player's consents is dropped.
//
// Callback forms run exactly one callback, later on the main loop (never inside the call).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/sondel/OperationResult.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"
#include "privacy/sdk/ConsentRecords.h"

namespace Sondel {

class Consents : public SondelService {
public:
    using Answer = ConsentRecords::Answer;
    using Section = ConsentRecords::Section;
    using Consent = ConsentRecords::Consent;

    static constexpr const char* AgeConsentKey = "agecheck";
    static constexpr const char* TcfConsentKey = "tcf";
    static constexpr const char* PsaConsentKey = "payment-services-act";
    static constexpr const char* Tag = "Consents";
    static constexpr const char* CachedConsentsKeyInRegistry = "consents_local_cache";
    static constexpr const char* CachedPlayerIdKeyInRegistry = "consent_cache_player_id";

    enum class ErrorCode { None = 0, NetworkError = 1, InvalidParameters = 2, OtherError = 3 };

    // Features gated by the age check.
    enum class Fev {
        AccountMarketing = 0,
        AccountReadable = 1,
        ATT = 2,
        Login3rdParty = 3,
        PushMessages = 4,
        MlExperiments = 5,
        SocialSharing = 6,
        Surveys = 7,
        TextChat = 8,
        TextInput = 9,
        PersonalizedOffers = 10,
        MaxMediation = 11,
    };
    // The consent that gates the feature ("agecheck-att", ...).
    static const char* FevKeyName(Fev fev);

    enum class LocalCacheState { NotChecked = 0, NotPresent = 1, Loaded = 2 };

    class ConsentsOperationResult : public OperationResult {
    public:
        std::vector<Consent> ConsentList;
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful() const override { return OperationResult::IsSuccessful() && Code == ErrorCode::None; }
    };

    struct ConsentUpdate {
        std::string ConsentId;
        std::string ConsentVersion;
        ConsentRecords::Answer Answer = ConsentRecords::Answer::NotAnswered;
        std::optional<std::map<std::string, std::string>> Properties;
    };

    using ConsentsSuccessCallback = std::function<void(const std::vector<Consent>&)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

    // Throws ArgumentNullException for a null session.
    explicit Consents(std::shared_ptr<Session> session);
    ~Consents() override;

    // An empty locale means the device locale.
    core::Task<ConsentsOperationResult> GetConsentsAsync(std::string locale = {}, core::CancellationToken cancel = {});
    void GetConsents(std::string locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError);
    core::Task<ConsentsOperationResult>
    UpdateAnswerAsync(std::string consentId, std::string version, Answer answer,
                      std::optional<std::map<std::string, std::string>> properties = std::nullopt,
                      std::string locale = {}, core::CancellationToken cancel = {});
    void UpdateAnswer(std::string consentId, std::string version, Answer answer,
                      std::optional<std::map<std::string, std::string>> properties, std::string locale,
                      ConsentsSuccessCallback onSuccess, ErrorCallback onError);
    core::Task<ConsentsOperationResult> UpdateAnswersAsync(std::vector<ConsentUpdate> updates, std::string locale = {},
                                                           core::CancellationToken cancel = {});
    core::Task<ConsentsOperationResult> SetPlayerAgeAsync(int age, std::string locale = {},
                                                          core::CancellationToken cancel = {});
    void SetPlayerAge(int age, std::string locale, ConsentsSuccessCallback onSuccess, ErrorCallback onError);

    // ---- the questions, answered from the process-wide cache
    static bool IsFeatureEligible(Fev fev);
    static bool ShouldPromptForAgeCheck();
    static bool IsTcfConsentReady();
    static std::optional<Consent> GetTcfConsent();
    static bool TcfConsentApplies() { return GetTcfConsent().has_value(); }
    static bool IsPaymentServicesActApplicable();

    // Tests: an empty cache, as at the start of a process.
    static void ResetForTests();

private:
    core::Task<ConsentsOperationResult> Send(std::string method, std::string version, std::string endpoint,
                                             core::Json body, std::string locale, core::CancellationToken cancel);
    void Deliver(core::Task<ConsentsOperationResult> task, ConsentsSuccessCallback onSuccess, ErrorCallback onError);
    void CheckPlayer();

    std::shared_ptr<Session> session_;
};

const char* ToString(Consents::ErrorCode code);
const char* ToString(Consents::Fev fev);

} // namespace Sondel
