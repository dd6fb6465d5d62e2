#pragma once
// The SDK's native erasure dialog: it tells the player on which day their purchases, progress and
// personal data will be erased, and its one button cancels the erasure. It shows only after an
// initialisation found an erasure scheduled or in progress.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class ErasureDialog : public SondelService {
public:
    static constexpr const char* Tag = "ErasureDialog";
    static constexpr const char* ResourceName = "sondel-l10n/erasure";

    enum class ErrorCode { None = 0, NetworkError = 1, NotScheduledError = 2, AlreadyErasedError = 3, OtherError = 4 };

    struct ErasureStrings {
        std::string Title = "Your purchases, game progress, and personal data will be erased on {0}";
        std::string Body = "To continue playing, you can cancel the erasure.";
        std::string ButtonCancel = "Cancel Erasure";
    };

    struct ErasureDialogOperationResult {
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful = true;
        std::string DebugMessage;
    };

    // An empty locale means the device locale.
    ErasureDialog(std::shared_ptr<Session> session, std::string locale);

    core::Task<ErasureDialogOperationResult> InitializeAsync(core::CancellationToken cancel = {});
    core::Task<ErasureDialogOperationResult> ShowAsync(core::CancellationToken cancel = {});
    void Initialize(std::function<void()> onSuccess, std::function<void(ErrorCode, const std::string&)> onError);
    void Show(std::function<void(const ErasureDialogOperationResult&)> callback);
    bool GetErasureCompleted() const { return m_erased; }
    void Dispose() override;

    // The texts for a locale from the resource (the built-in ones when nothing matches); `matched`
    // receives the key used.
    static ErasureStrings LoadUIStrings(const std::string& locale, std::string* matched = nullptr);
    // The best key of `keys` for a locale: "_" reads as "-", then the locale is cut at its last "-"
    // until a key matches exactly; nothing when none does.
    template <typename HasKey>
    static std::optional<std::string> GetBestMatchForLocale(std::string locale, HasKey hasKey) {
        for (char& c : locale)
            if (c == '_') c = '-';
        for (;;) {
            if (!locale.empty() && hasKey(locale)) return locale;
            const auto dash = locale.rfind('-');
            if (dash == std::string::npos) return std::nullopt;
            locale.resize(dash);
        }
    }
    // `seconds` since the Unix epoch in the device's local time, in the culture's short date and time.
    static std::string FormatScheduledTime(std::int64_t seconds, const std::string& locale);

private:
    std::shared_ptr<Session> session_;
    std::string m_desiredLocale;
    std::string m_locale;
    bool m_initialized = false;
    std::int64_t m_scheduledErasure = 0;
    bool m_erased = false;
};

const char* ToString(ErasureDialog::ErrorCode code);

} // namespace Sondel
