#pragma once
// The SDK's ad placements. No ad network renders here: a placement's controller becomes Ready one
// frame after it is added, Show marks a ready placement Shown until Hide, which makes it Hidden and
// ready again on the next frame. The handlers see every change of state.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/json/Json.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelService.h"

namespace Sondel {

class Ads : public SondelService {
public:
    enum class State { Hidden = 0, Shown = 1, Expanded = 2, Ready = 3, Failed = 4 };
    enum class RewardResult {
        RewardCanceled = 0,
        RewardCompleted = 1,
        RewardConfirmed = 2,
        RewardFailed = 3
    };

    using StateChangedHandler = std::function<void(const std::string& placement, State state)>;
    using SizeChangedHandler = std::function<void(const std::string& placement, float width, float height)>;
    using RewardResultHandler = std::function<void(const std::string& placement, RewardResult result)>;
    using RevenueHandler = std::function<void(const std::string& placement, const core::Json& revenue)>;

    // One placement's state and, for a normalised placement, its rectangle in screen fractions.
    struct PlacementController {
        std::string placement;
        State state = State::Hidden;
        bool normalized = false;
        float x = 0, y = 0, width = 0, height = 0;
    };

    explicit Ads(std::shared_ptr<Session> session);
    ~Ads() override;

    // ArgumentException naming "placement" for an empty identifier; a placement added before is kept.
    void AddPlacement(const std::string& placement);
    void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);
    bool Show(const std::string& placement);
    void Hide(const std::string& placement);
    // Hidden for a placement never added.
    State GetState(const std::string& placement) const;
    const PlacementController* GetController(const std::string& placement) const;

    void SetStateChangedHandler(StateChangedHandler handler) { stateChanged_ = std::move(handler); }
    void SetSizeChangedHandler(SizeChangedHandler handler) { sizeChanged_ = std::move(handler); }
    void SetRewardResultHandler(RewardResultHandler handler) { rewardResult_ = std::move(handler); }
    void SetRevenueHandler(RevenueHandler handler) { revenue_ = std::move(handler); }

private:
    PlacementController* Add(const std::string& placement);
    void ChangeState(PlacementController& controller, State state);
    void LoadLater(const std::string& placement);

    std::shared_ptr<Session> session_;
    std::map<std::string, std::unique_ptr<PlacementController>> controllers_;
    StateChangedHandler stateChanged_;
    SizeChangedHandler sizeChanged_;
    RewardResultHandler rewardResult_;
    RevenueHandler revenue_;
};

const char* ToString(Ads::State state);

} // namespace Sondel
