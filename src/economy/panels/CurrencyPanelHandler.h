#pragma once
// A counter of one currency on a screen (the gems and hints of the home screen's top bar). While it
// is on screen it follows the currency's visible changes, counting up over a second when asked,
// registers on the currency's panel stack so flows come to it, and adds each arriving piece's value
// at once, with a small bump of its icon. A panel lower in the stack stays registered when a newer
// one leaves.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/di/DiContainer.h"
#include "core/events/Event.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "economy/flow/PoolableKorvelFlowPiece.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class Image;
class Text;
class Transform;
} // namespace engine

namespace economy {

class CurrencyScriptable;
class KorvelFlowHandler;

class CurrencyPanelHandler : public ui::BasePanel {
public:
    using Movement = std::optional<DistortedMovementSettings>;
    static constexpr float kCountUpSeconds = 1;

    engine::ObjectRef<engine::Text> currencyText; // may be absent
    engine::ObjectRef<engine::Image> currencyIcon;

    ~CurrencyPanelHandler() override;

    // The currency the panel's installer bound, the scene's flow handler (may be absent) and the
    // container that holds the currency's piece factory.
    void Construct(std::shared_ptr<CurrencyScriptable> bindedScriptable,
                   core::Optional<KorvelFlowHandler> flowHandler, std::shared_ptr<core::DiContainer> container);
    void InitializeCurrency();

    void OnCurrencyUpdate(double currency);
    virtual void OnVisibleCurrencyUpdate(double currency, bool isInstant);
    void OnCurrencyUpdateKorvelFlow(double currency, engine::Vector2 from, std::function<void()> onComplete,
                                    std::uint32_t korvelAmountOverride = 0, Movement distortedMovementSettings = {});
    void OnCurrencyUpdateKorvelFlow(double currency, engine::Transform& from, std::function<void()> onComplete,
                                    std::uint32_t korvelAmountOverride = 0, Movement distortedMovementSettings = {});
    void OnKorvelReach(double amount, engine::Transform* target);

    double ShownCurrency() const { return shownCurrency; }
    bool IsCountingUp() const { return countingUp_; }
    const std::shared_ptr<CurrencyScriptable>& Currency() const { return _currencyScriptable; }

protected:
    void PreAppear() override;
    void PreDisappear() override;
    void OnDisable() override;
    void Update() override;

    double shownCurrency = 0;
    double animatingCurrency = 0;
    bool isInitialized = false;
    engine::Vector3 initialPosition{};

private:
    void OnDissappearOrDisable();
    void StopCountUp();
    void Write(double value);

    std::shared_ptr<CurrencyScriptable> _currencyScriptable;
    engine::ObjectRef<KorvelFlowHandler> flowHandler_;
    std::shared_ptr<PoolableKorvelFlowPiece::Factory> factory_;
    core::Subscription visibleSubscription_;
    core::Subscription reachSubscription_;
    bool countingUp_ = false;
    double countFrom_ = 0;
    double countElapsed_ = 0;
};

} // namespace economy
