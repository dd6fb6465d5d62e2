/*
 * Keeps one controller per placement and moves it between states in answer to the caller and to
 * the ad network. Adding a placement starts Load; a filled load makes it Ready, Show passes a
 * Ready one to Present, and the network's callbacks then run OnDisplayed, Reward and OnClosed,
 * which loads again. These callbacks hold the placement's name and a weak pointer to the service's
 * Life, not a controller, and look both up when they run, so a late one does nothing once the
 * service is disposed. ChangeState is the one place that writes a state and tells the handler
 * about it.
 */
#include "framework/sondel/Ads.h"

#include "core/tasks/Scheduler.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"
#include "services/ads/LocalAdNetwork.h"

namespace Sondel {
namespace {
using services::ads::AdFormat;
using services::ads::LocalAdNetwork;

constexpr const char* kTag = "Ads";
// The banner size the network reports, in points.
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;

// A placement the network has no spec for matches no format, so callers treat it as neither a
// banner nor a rewarded ad.
bool IsFormat(const Ads::PlacementController& controller, AdFormat format) {
    const auto spec = LocalAdNetwork::Current().Spec(controller.placement, controller.normalized);
    return spec && spec->format == format;
}
} // namespace

const char* ToString(Ads::State state) {
    switch (state) {
    case Ads::State::Hidden:
        return "Hidden";
    case Ads::State::Shown:
        return "Shown";
    case Ads::State::Expanded:
        return "Expanded";
    case Ads::State::Ready:
        return "Ready";
    case Ads::State::Failed:
        return "Failed";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "Hidden";
}

const char* ToString(Ads::RewardResult result) {
    switch (result) {
    case Ads::RewardResult::RewardCanceled:
        return "RewardCanceled";
    case Ads::RewardResult::RewardCompleted:
        return "RewardCompleted";
    case Ads::RewardResult::RewardConfirmed:
        return "RewardConfirmed";
    case Ads::RewardResult::RewardFailed:
        return "RewardFailed";
    }
    return "RewardCanceled";
}

Ads::Ads(std::shared_ptr<Session> session) : SondelService("Ads"), session_(std::move(session)) {
    // Tests the member because the parameter has already been moved from.
    if (!session_) throw ArgumentNullException("session");
}

Ads::~Ads() {
    if (!IsDisposed()) Dispose();
}

void Ads::Dispose() {
    // Makes a second call harmless: ads are dismissed once, and the destructor can follow an
    // explicit Dispose.
    if (IsDisposed()) return;
    for (auto& [placement, controller] : controllers_)
        if (controller->state == State::Shown || controller->state == State::Expanded)
            LocalAdNetwork::Current().Dismiss(placement);
    SondelService::Dispose();
}

// Runs f on the placement's controller, or does nothing when the name is unknown. It looks only at
// the map; whether the service is disposed is for the caller to check.
template <typename F> void Ads::WhileAlive(const std::string& placement, F&& f) {
    auto it = controllers_.find(placement);
    if (it != controllers_.end()) f(*it->second);
}

// Returns the new controller, or null when the placement exists already. Null tells both
// AddPlacement methods to stop, so a repeated add neither starts a second load nor overwrites the
// first rectangle.
Ads::PlacementController* Ads::Add(const std::string& placement) {
    ThrowIfDisposed();
    if (placement.empty())
        throw ArgumentException("Placement identifier cannot be null or empty", "placement");
    if (controllers_.count(placement)) return nullptr;
    auto controller = std::make_unique<PlacementController>();
    controller->placement = placement;
    // Taken before the move below empties the unique_ptr. The pointer stays good because the map
    // owns the object on the heap and entries are not erased.
    auto* raw = controller.get();
    controllers_.emplace(placement, std::move(controller));
    return raw;
}

void Ads::AddPlacement(const std::string& placement) {
    if (Add(placement)) Load(placement, 0);
}

void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
    if (auto* controller = Add(placement)) {
        // The flag and rectangle must be set before Load, which with a delay of 0 runs the request
        // at once and passes `normalized` to the network.
        controller->normalized = true;
        controller->x = x;
        controller->y = y;
        controller->width = width;
        controller->height = height;
        Load(placement, 0);
    }
}

Ads::PlacementController& Ads::Known(const std::string& placement) const {
    ThrowIfDisposed();
    auto it = controllers_.find(placement);
    if (it == controllers_.end())
        throw ArgumentException(placement + " is not a valid placement identifier", "placement");
    return *it->second;
}

// True means the request was accepted, not that an ad is visible. A Hidden banner still loading
// gives true and appears later; a rewarded ad in the same position gives false and is forgotten. A
// Failed banner gives false, yet its wish to show stays set, so a later successful retry puts it
// on screen.
bool Ads::Show(const std::string& placement) {
    auto& controller = Known(placement);
    const bool banner = IsFormat(controller, AdFormat::Banner);
    if (banner) {
        if (controller.state == State::Shown || controller.state == State::Expanded) return true;
        controller.showWhenLoaded = true;
        // Shows as soon as its ad is there.
        if (controller.state == State::Hidden && controller.loading) return true;
    }
    if (controller.state != State::Ready) return false;
    return Present(controller);
}

// Expects a Ready controller. Returns true even when the network could not display the ad: that
// failure reaches the caller through the handlers and the Failed state, not through the result.
bool Ads::Present(PlacementController& controller) {
    // A copy, because the callbacks capture it by value and may run long after this call returns.
    const std::string placement = controller.placement;
    std::weak_ptr<Life> weak = life();
    services::ads::AdPresentationCallbacks callbacks;
    callbacks.onDisplayed = [this, weak, placement] {
        if (auto alive = weak.lock(); alive && !alive->disposed) OnDisplayed(placement);
    };
    callbacks.onClicked = [this, weak, placement] {
        auto alive = weak.lock();
        if (!alive || alive->disposed) return;
        WhileAlive(placement, [&](PlacementController& c) { ChangeState(c, State::Expanded); });
    };
    callbacks.onRewardEarned = [this, weak, placement] {
        if (auto alive = weak.lock(); alive && !alive->disposed) Reward(placement, RewardResult::RewardCompleted);
    };
    callbacks.onClosed = [this, weak, placement](bool earned) {
        if (auto alive = weak.lock(); alive && !alive->disposed) OnClosed(placement, earned);
    };
    const bool banner = IsFormat(controller, AdFormat::Banner);
    if (!LocalAdNetwork::Current().Present(placement, controller.normalized, std::move(callbacks))) {
        // The network took the request but could not display the ad.
        if (IsFormat(controller, AdFormat::Rewarded)) Reward(placement, RewardResult::RewardFailed);
        // showWhenLoaded is left as it was, so a banner that could not be displayed is presented
        // again when the delayed load fills.
        WhileAlive(placement, [&](PlacementController& c) {
            ChangeState(c, State::Failed);
            Load(placement, LocalAdNetwork::Current().RetrySeconds());
        });
        return true;
    }
    // A full-screen ad is on screen at once; a banner reports itself at each impression.
    if (!banner) WhileAlive(placement, [&](PlacementController& c) { ChangeState(c, State::Shown); });
    return true;
}

// Runs at each impression. For a banner the size goes out before the Shown state, and revenue
// follows for any format. A banner that a click made Expanded returns to Shown at its next
// impression.
void Ads::OnDisplayed(const std::string& placement) {
    auto it = controllers_.find(placement);
    if (it == controllers_.end()) return;
    auto& controller = *it->second;
    const auto spec = LocalAdNetwork::Current().Spec(placement, controller.normalized);
    if (!spec) return;
    if (spec->format == AdFormat::Banner) {
        if (sizeChanged_)
            detail::Guarded(kTag, [&] { sizeChanged_(placement, kBannerWidth, kBannerHeight); });
        ChangeState(controller, State::Shown);
    }
    if (revenue_) {
        Revenue revenue{services::ads::RevenueAdType(spec->format), spec->network, "exact", spec->ecpm};
        detail::Guarded(kTag, [&] { revenue_(placement, revenue); });
    }
}

// A rewarded ad closed early reports RewardCanceled before its state turns Hidden. When the reward
// was earned, onRewardEarned has already reported RewardCompleted, so nothing more is sent here.
void Ads::OnClosed(const std::string& placement, bool rewardEarned) {
    WhileAlive(placement, [&](PlacementController& controller) {
        if (IsFormat(controller, AdFormat::Rewarded) && !rewardEarned)
            Reward(placement, RewardResult::RewardCanceled);
        // Cleared before the next load, or a banner that was just closed would present itself
        // again as soon as that load filled.
        controller.showWhenLoaded = false;
        ChangeState(controller, State::Hidden);
        Load(placement, 0);
    });
}

// The text argument is always empty, and without a handler the result is dropped.
void Ads::Reward(const std::string& placement, RewardResult result) {
    if (rewardResult_) detail::Guarded(kTag, [&] { rewardResult_(placement, result, ""); });
}

void Ads::Hide(const std::string& placement) {
    auto& controller = Known(placement);
    // Cleared before the state test, so that hiding a banner which is still loading also cancels
    // its pending show.
    controller.showWhenLoaded = false;
    if (controller.state != State::Shown && controller.state != State::Expanded) return;
    if (IsFormat(controller, AdFormat::Banner)) {
        LocalAdNetwork::Current().Dismiss(placement);
        ChangeState(controller, State::Hidden);
        Load(placement, 0);
        return;
    }
    // A full-screen ad taken away reports its close like the player's.
    LocalAdNetwork::Current().Dismiss(placement);
}

Ads::State Ads::GetState(const std::string& placement) const {
    return Known(placement).state;
}

// Does not throw, not even after disposal, unlike GetState, which goes through Known.
const Ads::PlacementController* Ads::GetController(const std::string& placement) const {
    auto it = controllers_.find(placement);
    return it == controllers_.end() ? nullptr : it->second.get();
}

// Stores the state before calling the handler, so GetState inside the handler gives the new value.
// It does not compare with the old state: a banner reports Shown again at each impression.
void Ads::ChangeState(PlacementController& controller, State state) {
    controller.state = state;
    if (stateChanged_) {
        const std::string placement = controller.placement;
        detail::Guarded(kTag, [&] { stateChanged_(placement, state); });
    }
}

// Requests an ad now or after a delay, and on failure calls itself with RetrySeconds, so retries
// go on until a load fills or the service is disposed. Without a current scheduler it does
// nothing, and the placement keeps its state.
void Ads::Load(const std::string& placement, double delaySeconds) {
    if (!core::TaskScheduler::HasCurrent()) return;
    // Set before any delay, so `loading` also covers the wait for a retry, not just the request
    // itself.
    WhileAlive(placement, [](PlacementController& c) { c.loading = true; });
    std::weak_ptr<Life> weak = life();
    auto request = [this, weak, placement] {
        auto alive = weak.lock();
        if (!alive || alive->disposed) return;
        auto it = controllers_.find(placement);
        if (it == controllers_.end()) return;
        LocalAdNetwork::Current().Load(placement, it->second->normalized, [this, weak, placement](auto result) {
            auto alive = weak.lock();
            if (!alive || alive->disposed) return;
            auto found = controllers_.find(placement);
            if (found == controllers_.end()) return;
            auto& controller = *found->second;
            controller.loading = false;
            if (!result.filled) {
                // Reports Failed once per run of failures: three unfilled loads in a row starting
                // from Hidden call the handler one time.
                if (controller.state != State::Failed) ChangeState(controller, State::Failed);
                Load(placement, LocalAdNetwork::Current().RetrySeconds());
                return;
            }
            ChangeState(controller, State::Ready);
            if (controller.showWhenLoaded) Present(controller);
        });
    };
    // A delay of 0 runs the request inside the caller, as after an add, a close or a hidden
    // banner; only retries wait on the scheduler.
    if (delaySeconds <= 0)
        request();
    else
        core::TaskScheduler::Current().After(delaySeconds, true, std::move(request));
}

} // namespace Sondel
