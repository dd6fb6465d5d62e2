#pragma once
// The SDK's client of the backend's configuration service: fetches the app's remote configuration
// with its signature, asking with the last signature so that an unchanged configuration is answered
// "not modified" and served from the SDK's registry.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class AppConfiguration : public SondelService {
public:
    enum class ErrorCode {
        None = 0,
        ErrorSignatureMismatch = 1,
        ErrorOther = 2,
        ErrorInvalidParameters = 3,
        ErrorNetwork = 4,
    };

    struct ManageRule {
        std::string Type;
        std::string Id;
        std::string EventFinishTime;
        std::string RecommendationId;
        std::vector<std::string> RuleLabels;
        std::string Schedule;
    };

    struct ConfigurationDetails {
        std::string Configuration; // the configuration text, as the backend sent it
        std::string Signature;
        std::vector<ManageRule> ManageRules;
    };

    using FetchDetailedSuccessCallback = std::function<void(const ConfigurationDetails&)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

    // ArgumentNullException naming "session" when it is null.
    explicit AppConfiguration(std::shared_ptr<Session> session);
    ~AppConfiguration() override;

    // Exactly one callback runs on the loop's thread when the fetch ends: success when the signature
    // verifies; ErrorSignatureMismatch when it does not; ErrorOther for an unreadable answer, HTTP 401
    // or any status above 499; ErrorInvalidParameters for other failed statuses; ErrorNetwork without
    // an answer. A disposed session reports ErrorOther at once.
    void FetchDetailed(FetchDetailedSuccessCallback onSuccess, ErrorCallback onError);

private:
    std::shared_ptr<Session> session_;
};

const char* ToString(AppConfiguration::ErrorCode code);

} // namespace Sondel
