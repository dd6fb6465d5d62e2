#pragma once
// One currency of the main scene: its balance, where the balance is kept (the storage kinds derive
// from this class), the analytics report of every change, what its counter panels should show, and
// the flight of pieces to the top counter panel. Every balance change of the game goes through the
// Set/Add operations here; each returns the balance after it.
//
// Flags: isAnimated asks the panels to count up over a second instead of jumping. isFake means the
// balance was already changed elsewhere (a silent grant): nothing is stored, tracked or sent, only
// the panels show the change.
//
// A flow (the overloads with a sender) stores first and leaves the panels to the arriving pieces,
// which add their values as they land. It needs a counter panel of the currency on screen: without
// one it throws std::logic_error after the balance was stored, and no piece flies.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "economy/currency/CurrencyAsset.h"
#include "economy/flow/DistortedMovementSettings.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine
namespace framework {
class IKorvelFrameworkGateway;
}

namespace economy {

class CurrencyPanelHandler;

class CurrencyScriptable : public CurrencyAsset {
public:
    using Movement = std::optional<DistortedMovementSettings>;

    explicit CurrencyScriptable(CurrencyAsset asset) : CurrencyAsset(std::move(asset)) {}
    virtual ~CurrencyScriptable() = default;
    CurrencyScriptable(const CurrencyScriptable&) = delete;
    CurrencyScriptable& operator=(const CurrencyScriptable&) = delete;

    // The balance, as the storage kind keeps it.
    virtual double Currency() const = 0;

    double SetCurrency(double amount, bool isAnimated = false, bool isFake = false,
                       const std::string& placement = "");
    // Flows from the sender's world position (a transform) or from a point of the root canvas.
    double SetCurrency(double amount, engine::Transform& senderPos, Movement distortedMovementSettings = {},
                       std::function<void()> onComplete = {}, std::uint32_t korvelFlowOverride = 0,
                       bool isFake = false, const std::string& placement = "");
    double SetCurrency(double amount, engine::Vector2 senderPos, Movement distortedMovementSettings = {},
                       std::function<void()> onComplete = {}, std::uint32_t korvelFlowOverride = 0,
                       bool isFake = false, const std::string& placement = "");

    double AddCurrency(double amount, bool isAnimated = false, bool isFake = false,
                       const std::string& placement = "");
    double AddCurrency(double amount, engine::Transform& senderPos, Movement distortedMovementSettings = {},
                       std::function<void()> onComplete = {}, std::uint32_t korvelFlowOverride = 0,
                       bool isFake = false, const std::string& placement = "");
    double AddCurrency(double amount, engine::Vector2 senderPos, Movement distortedMovementSettings = {},
                       std::function<void()> onComplete = {}, std::uint32_t korvelFlowOverride = 0,
                       bool isFake = false, const std::string& placement = "");

    // The balance as a loaded profile has it: the cache only (no storage write, cloud, analytics or
    // event). No effect on what the local-save kind reads.
    virtual double SetInitialValue(double amount);

    // max(total / perPoint, 1.1), and that capped at maxKorvel and made whole (at least 1 while
    // maxKorvel is): how many pieces carry a total.
    static double GetVariableKorvelAmount(double totalValue, double korvelPerPoint);
    static std::uint32_t GetVariableKorvelAmountClamped(double totalValue, double korvelPerPoint,
                                                        std::uint32_t maxKorvel);

    // "game_economy" with amount, balance, item_id and placement ("null" when empty), and the user
    // property named after the currency holding the balance.
    void TrackGameEconomy(double amount, const std::string& placement);

    // The counter panels on screen, the newest last: the last live one receives the flows.
    std::vector<engine::ObjectRef<CurrencyPanelHandler>> CurrencyPanelHandlers;
    // (change to add to the shown number, isInstant)
    core::Event<double, bool> OnVisibleCurrencyUpdate;
    // The stored balance changed (with the new balance).
    core::Event<double> OnRealCurrencyUpdate;

    // The panel that receives flows, or null; dead entries are dropped on the way.
    CurrencyPanelHandler* TopPanel();
    // The icon's sprite, painted on first use; null for a currency without an icon.
    const std::shared_ptr<engine::Sprite>& IconSprite();

protected:
    // The storage write of the kind.
    virtual void WriteCurrency(double value) = 0;
    void SetGateway(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway) { gateway_ = std::move(gateway); }

    // The cached balance of the kinds that keep one.
    double currency = 0;

private:
    // The common part of the two flow overloads; `fly` hands the change to the top panel.
    double SetWithFlow(double amount, bool isFake, const std::string& placement,
                       const std::function<void(CurrencyPanelHandler&, double)>& fly);
    void StoreAndReport(double amount, double change, const std::string& placement);

    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<engine::Sprite> iconSprite_;
    bool iconPainted_ = false;
};

} // namespace economy
