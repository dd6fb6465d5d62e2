#include "framework/sondel/Ads.h"

#include "core/tasks/Scheduler.h"
#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"

namespace Sondel {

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
    return nullptr;
}

Ads::Ads(std::shared_ptr<Session> session) : SondelService("Ads"), session_(std::move(session)) {
    if (!session_) throw ArgumentNullException("session");
}

Ads::~Ads() = default;

Ads::PlacementController* Ads::Add(const std::string& placement) {
    ThrowIfDisposed();
    if (placement.empty())
        throw ArgumentException("Placement identifier cannot be null or empty", "placement");
    if (controllers_.count(placement)) return nullptr;
    auto controller = std::make_unique<PlacementController>();
    controller->placement = placement;
    auto* raw = controller.get();
    controllers_.emplace(placement, std::move(controller));
    LoadLater(placement);
    return raw;
}

void Ads::AddPlacement(const std::string& placement) {
    Add(placement);
}

void Ads::AddPlacementNormalized(const std::string& placement, float x, float y, float width, float height) {
    if (auto* controller = Add(placement)) {
        controller->normalized = true;
        controller->x = x;
        controller->y = y;
        controller->width = width;
        controller->height = height;
    }
}

bool Ads::Show(const std::string& placement) {
    ThrowIfDisposed();
    auto it = controllers_.find(placement);
    if (it == controllers_.end() || it->second->state != State::Ready) return false;
    ChangeState(*it->second, State::Shown);
    return true;
}

void Ads::Hide(const std::string& placement) {
    ThrowIfDisposed();
    auto it = controllers_.find(placement);
    if (it == controllers_.end()) return;
    auto& controller = *it->second;
    if (controller.state != State::Shown && controller.state != State::Expanded) return;
    ChangeState(controller, State::Hidden);
    LoadLater(placement);
}

Ads::State Ads::GetState(const std::string& placement) const {
    auto it = controllers_.find(placement);
    return it == controllers_.end() ? State::Hidden : it->second->state;
}

const Ads::PlacementController* Ads::GetController(const std::string& placement) const {
    auto it = controllers_.find(placement);
    return it == controllers_.end() ? nullptr : it->second.get();
}

void Ads::ChangeState(PlacementController& controller, State state) {
    controller.state = state;
    if (stateChanged_) {
        const std::string placement = controller.placement;
        detail::Guarded("Ads", [&] { stateChanged_(placement, state); });
    }
}

void Ads::LoadLater(const std::string& placement) {
    if (!core::TaskScheduler::HasCurrent()) return;
    std::weak_ptr<Life> weak = life();
    core::TaskScheduler::Current().PostToMainThread([this, weak, placement] {
        auto alive = weak.lock();
        if (!alive || alive->disposed) return;
        auto it = controllers_.find(placement);
        if (it != controllers_.end() && it->second->state == State::Hidden)
            ChangeState(*it->second, State::Ready);
    });
}

} // namespace Sondel
