/*
 * Launches a flow of currency pieces from a start point towards a target and reports their
 * landings. The overloads that take a value per piece work out a piece count and hand over to the
 * overload that takes the count. That one splits the total, spaces the launches and hooks a
 * listener to each piece; the listeners share one Flow record that counts landings. Awake must
 * have run for positions to be measured in the root canvas.
 */
#include "economy/flow/KorvelFlowHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace economy {

// State of one flow, owned jointly by the listeners on its pieces, so it outlives the spawning
// call and goes when the last listener is dropped.
struct KorvelFlowHandler::Flow {
    std::uint32_t count = 0;
    std::function<void()> onComplete;
    engine::ObjectRef<engine::Transform> target;
    std::uint32_t arrived = 0;
};

void KorvelFlowHandler::Awake() {
    auto* canvas = GetComponentInParent<engine::Canvas>(true);
    // The installer gives the handler's object a nested canvas, so the nearest canvas may be that
    // one; the rectangle has to come from its root.
    auto* root = canvas ? canvas->rootCanvas() : nullptr;
    rootRect = root ? root->GetComponent<engine::RectTransform>() : GetComponent<engine::RectTransform>();
}

double KorvelFlowHandler::VariableKorvelAmount(double totalValue, double korvelPerPoint) {
    return CurrencyScriptable::GetVariableKorvelAmount(totalValue, korvelPerPoint);
}

engine::Vector2 KorvelFlowHandler::TransformToScreenPosition(engine::Vector3 position) const {
    const engine::Transform* space = rootRect ? static_cast<const engine::Transform*>(rootRect.Get()) : &transform();
    const engine::Vector3 local = space->InverseTransformPoint(engine::Vector3(position.x, position.y, 0));
    return {local.x, local.y};
}

void KorvelFlowHandler::SpawnKorvelFlow(double totalValue, double korvelPerPoint, std::uint32_t maxKorvel,
                                        engine::Vector2 start, engine::Transform& target, Factory& factory,
                                        std::function<void()> onComplete, Movement settings) {
    SpawnKorvelFlowDistorted(totalValue, korvelPerPoint, maxKorvel, start, target, factory, std::move(onComplete),
                             std::move(settings));
}

// The cap limits the number of pieces, not the sum: the full total goes on to be split over
// however many there are.
void KorvelFlowHandler::SpawnKorvelFlowDistorted(double totalValue, double korvelPerPoint, std::uint32_t maxKorvel,
                                                 engine::Vector2 start, engine::Transform& target, Factory& factory,
                                                 std::function<void()> onComplete, Movement settings) {
    const std::uint32_t count = CurrencyScriptable::GetVariableKorvelAmountClamped(totalValue, korvelPerPoint, maxKorvel);
    SpawnKorvelFlow(totalValue, count, start, target, factory, std::move(onComplete), std::move(settings));
}

void KorvelFlowHandler::SpawnKorvelFlow(double totalValue, std::uint32_t korvelAmount, engine::Vector2 start,
                                        engine::Transform& target, Factory& factory,
                                        std::function<void()> onComplete, Movement movement) {
    if (korvelAmount == 0) return;
    auto flow = std::make_shared<Flow>();
    flow->count = korvelAmount;
    flow->onComplete = std::move(onComplete);
    flow->target = &target;
    const double n = static_cast<double>(korvelAmount);
    // The remainder is taken without the sign and the sign is put back on the extra unit, so
    // negative totals split too. A total of -7 in 3 pieces has remainder 1 and share -2, giving
    // -3, -2 and -2.
    const auto remainder = static_cast<std::uint32_t>(std::trunc(std::fmod(std::fabs(totalValue), n)));
    const double share = std::trunc(totalValue / n);
    const double sign = totalValue < 0 ? -1 : 1;
    const DistortedMovementSettings settings = movement ? *movement : DistortedMovementSettings::FlowDefaults();
    // With timeToGenerate 1 and maxTimeStep 0.1, 4 pieces launch 0.1 apart and 20 pieces 0.05
    // apart.
    const float step = std::min(settings.maxTimeStep, settings.timeToGenerate / static_cast<float>(korvelAmount));
    const engine::Vector3 targetPoint = target.position();
    // Measured once per flow: the pieces head for where the target stood at spawn, even if it
    // moves later.
    const engine::Vector2 arrival = TransformToScreenPosition(targetPoint);

    engine::ObjectRef<KorvelFlowHandler> self(this);
    float delay = 0;
    for (std::uint32_t i = 0; i < korvelAmount; ++i) {
        std::shared_ptr<PoolableKorvelFlowPiece> piece;
        try {
            piece = factory.Create();
        } catch (const std::exception& e) {
            core::Log::ErrorF("KorvelFlowHandler: a piece could not be made ({}); the flow will not complete",
                              e.what());
        }
        if (!piece) continue;
        // The parent is set before the position because the start point is local to this handler.
        piece->transform().SetParent(&transform(), false);
        piece->transform().SetAsLastSibling();
        piece->transform().setLocalPosition(engine::Vector3(start.x, start.y, 0));
        const double value = share + (i < remainder ? sign : 0);
        // The piece drops its listeners when its pool takes it back.
        piece->OnKorvelReach
            .Add([self, flow](double reached) {
                // Counting does not depend on the handler: if it is gone, onComplete still runs
                // and just the panels' event is left out.
                ++flow->arrived;
                if (flow->arrived == flow->count && flow->onComplete) flow->onComplete();
                if (self) self->OnKorvelReach.Invoke(reached, flow->target.Get());
            })
            .Forget();
        piece->StartFlight(delay, value, arrival, settings).Forget();
        delay += step;
    }
}

std::size_t KorvelFlowHandler::PiecesInFlight() const {
    return GetComponentsInChildren<PoolableKorvelFlowPiece>(false).size();
}

} // namespace economy
