#pragma once
// The SDK's client of the backend's erasure service: the player's erasure record, a request to erase
// the player's data, and cancelling a scheduled erasure.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/sondel/OperationResult.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class Eraser : public SondelService {
public:
    static constexpr const char* Tag = "Eraser";

    enum class ErasureState {
        StateNotScheduled = 0,
        StateScheduled = 1,
        StateInProgress = 2,
        StateSucceeded = 3,
        StateFailed = 4,
    };
    enum class ErrorCode { None = 0, NetworkError = 1, OtherError = 2 };

    // Times in seconds since the Unix epoch.
    struct Erasure {
        ErasureState State = ErasureState::StateNotScheduled;
        std::int64_t Created = 0;
        std::int64_t LastModified = 0;
        std::int64_t ScheduledErasure = 0;
    };

    class EraserOperationResult : public OperationResult {
    public:
        std::optional<Eraser::Erasure> Erasure;
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful() const override { return OperationResult::IsSuccessful() && Erasure.has_value(); }
    };

    struct CancelErasureOperationResult {
        ErrorCode Code = ErrorCode::None;
        bool IsSuccessful = false;
        std::string DebugMessage;
    };

    using SuccessCallback = std::function<void(const Erasure&)>;
    using CancelSuccessCallback = std::function<void()>;
    using ErrorCallback = std::function<void(ErrorCode, const std::string&)>;

    // Throws ArgumentNullException for a null session.
    explicit Eraser(std::shared_ptr<Session> session);
    ~Eraser() override;

    core::Task<EraserOperationResult> RequestErasureAsync(core::CancellationToken cancel = {});
    core::Task<EraserOperationResult> GetErasureStateAsync(core::CancellationToken cancel = {});
    core::Task<CancelErasureOperationResult> CancelErasureAsync(core::CancellationToken cancel = {});
    void RequestErasure(SuccessCallback onSuccess, ErrorCallback onError);
    void GetErasureState(SuccessCallback onSuccess, ErrorCallback onError);
    void CancelErasure(CancelSuccessCallback onSuccess, ErrorCallback onError);

    // The record of a response body; nothing for a body that lacks one of the four keys ("Malformed
    // payload").
    static std::optional<Erasure> ParseErasure(std::string_view body);

private:
    struct Answer;
    core::Task<Answer> Call(std::string method, std::string endpoint, const char* analyticsEvent,
                            core::CancellationToken cancel);

    std::shared_ptr<Session> session_;
};

const char* ToString(Eraser::ErasureState state);
const char* ToString(Eraser::ErrorCode code);

} // namespace Sondel
