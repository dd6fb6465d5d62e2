#pragma once
// The SDK's ad placements, served by the local ad network (services/ads/LocalAdNetwork.h). A placement
// is Hidden until its first ad loads (Ready) or fails to (Failed, asked again later); Show puts a Ready
// ad on screen (Shown; a click makes it Expanded) and the player's close makes it Hidden and loads the
// next one. A banner asked to show before it has loaded shows as soon as it does. The handlers see
// every change of state, the reward results of rewarded placements, the banner's size and the revenue
// of each impression.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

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
    // One impression's revenue as the network reports it.
    struct Revenue {
        std::string AdType;
        std::string NetworkName;
        std::string EcpmSource;
        double Ecpm = 0.0; // per thousand impressions
    };

    using StateChangedHandler = std::function<void(const std::string& placement, State state)>;
    // Width and height in points.
    using SizeChangedHandler = std::function<void(const std::string& placement, int width, int height)>;
    using RewardResultHandler =
        std::function<void(const std::string& placement, RewardResult result, const std::string& text)>;
    using RevenueHandler = std::function<void(const std::string& placement, const Revenue& revenue)>;

    // One placement's state and, for a normalised placement, its rectangle in screen fractions.
    struct PlacementController {
        std::string placement;
        State state = State::Hidden;
        bool normalized = false;
        float x = 0, y = 0, width = 0, height = 0;
        bool showWhenLoaded = false; // a banner asked to show before it loaded
        bool loading = false;
    };

    explicit Ads(std::shared_ptr<Session> session);
    ~Ads() override;

    // ArgumentException naming "placement" for an empty identifier; a placement added before is kept.
    void AddPlacement(const std::string& placement);
    void AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height);
    // Show, Hide and GetState throw an ArgumentException for a placement never added.
    bool Show(const std::string& placement);
    void Hide(const std::string& placement);
    State GetState(const std::string& placement) const;
    // Null for a placement never added.
    const PlacementController* GetController(const std::string& placement) const;

    void SetStateChangedHandler(StateChangedHandler handler) { stateChanged_ = std::move(handler); }
    void SetSizeChangedHandler(SizeChangedHandler handler) { sizeChanged_ = std::move(handler); }
    void SetRewardResultHandler(RewardResultHandler handler) { rewardResult_ = std::move(handler); }
    void SetRevenueHandler(RevenueHandler handler) { revenue_ = std::move(handler); }

    // Takes this object's ads off the screen and stops its loads.
    void Dispose() override;

private:
    PlacementController* Add(const std::string& placement);
    PlacementController& Known(const std::string& placement) const;
    void ChangeState(PlacementController& controller, State state);
    void Load(const std::string& placement, double delaySeconds);
    bool Present(PlacementController& controller);
    void OnDisplayed(const std::string& placement);
    void OnClosed(const std::string& placement, bool rewardEarned);
    void Reward(const std::string& placement, RewardResult result);
    template <typename F> void WhileAlive(const std::string& placement, F&& f);

    std::shared_ptr<Session> session_;
    std::map<std::string, std::unique_ptr<PlacementController>> controllers_;
    StateChangedHandler stateChanged_;
    SizeChangedHandler sizeChanged_;
    RewardResultHandler rewardResult_;
    RevenueHandler revenue_;
};

const char* ToString(Ads::State state);
const char* ToString(Ads::RewardResult result);

} // namespace Sondel
