#pragma once
// The SDK's native terms-of-service dialog, built from the player's "tos" consent: a title, a body,
// an accept button and a button that opens the terms. Accepting records the answer Yes. One object
// serves one initialise-and-show cycle.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"
#include "privacy/sdk/ConsentRecords.h"

namespace Sondel {

class TosDialog : public SondelService {
public:
    static constexpr const char* Tag = "TosDialog";
    static constexpr const char* TosConsentIdentifier = "tos";
    static constexpr const char* TosId = "tos";

    enum class TosState { TosStateUnknown = 0, TosStateNotAccepted = 1, TosStateAccepted = 2 };
    enum class ErrorCode { None = 0, NetworkError = 1, OtherError = 2 };

    struct TosIdentifiers {
        std::string Title;
        std::string Body;
        std::string ButtonTos;
        std::string UrlTos;
        std::string ButtonAccept;
        std::string Version;
        ConsentRecords::Answer Answer = ConsentRecords::Answer::NotAnswered;
        bool IsValid() const;
    };

    struct TosDialogOperationResult {
        TosState State = TosState::TosStateUnknown;
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful = false;
        std::string Message;
    };

    using InitSuccessCallback = std::function<void(TosState)>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;
    using DialogDismissedCallback = std::function<void(TosState)>;

    TosDialog(std::shared_ptr<Session> session, std::string locale);
    // From a consent already fetched (initialised at once when it is a valid "tos" consent).
    TosDialog(std::shared_ptr<Session> session, const ConsentRecords::Consent& consent, std::string locale);

    static bool IsSupported();
    TosState GetTosState() const;

    core::Task<TosDialogOperationResult> InitializeAsync(core::CancellationToken cancel = {});
    core::Task<TosDialogOperationResult> ShowAsync(core::CancellationToken cancel = {});
    void Initialize(InitSuccessCallback onSuccess, ErrorCallback onError);
    void Show(DialogDismissedCallback callback);

    void Dispose() override;

private:
    bool Fill(const ConsentRecords::Consent& consent);

    std::shared_ptr<Session> session_;
    std::string locale_;
    bool initialized_ = false;
    TosIdentifiers data_;
};

const char* ToString(TosDialog::TosState state);
const char* ToString(TosDialog::ErrorCode code);

} // namespace Sondel
