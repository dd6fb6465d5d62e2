/*
 * Turns a requested balance into a change, then routes it: to the storage write of the derived
 * kind, to analytics, and to the panels either as an event or as a flight of pieces. The Add
 * operations only work out a target balance and call the matching Set, and both flow overloads
 * meet in SetWithFlow. The change is taken before the write, since afterwards Currency() already
 * gives the new balance.
 */
#include "economy/currency/CurrencyScriptable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "economy/currency/CurrencyIconSprites.h"
#include "economy/panels/CurrencyPanelHandler.h"
#include "engine/assets/Sprite.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace economy {
namespace {

// Toward zero, into the 32-bit range (beyond it: the nearest end).
std::int32_t Truncate32(double value) {
    // NaN fails both range checks below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    // The range is checked before the cast because converting an out-of-range double is undefined.
    // So 3e9 gives 2147483647, and -2.7 gives -2.
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(t);
}

// The shortest text that reads back as the same double ("25", "2.7"), without culture.
std::string InvariantText(double value) {
    char buffer[64];
    // The shortest form of a double fits well within 64 characters. to_chars writes no terminator,
    // so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

double CurrencyScriptable::SetCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement) {
    // With a balance of 100, a request for 130 gives a change of 30. A fake AddCurrency of 50 also
    // comes out as 50 here, since the target was built from the same unchanged balance.
    const double change = amount - Currency();
    if (!isFake) StoreAndReport(amount, change, placement);
    OnVisibleCurrencyUpdate.Invoke(change, !isAnimated);
    return Currency();
}

double CurrencyScriptable::SetCurrency(double amount, engine::Transform& senderPos, Movement settings,
                                       std::function<void()> onComplete, std::uint32_t korvelFlowOverride,
                                       bool isFake, const std::string& placement) {
    // Listeners of the balance events run before the pieces are launched and may destroy the
    // sender, so it is held by a reference that can be tested again inside the lambda. The lambda
    // captures by reference and moves onComplete out; that works because SetWithFlow calls it at
    // most once and before returning.
    engine::ObjectRef<engine::Transform> sender(&senderPos);
    return SetWithFlow(amount, isFake, placement, [&](CurrencyPanelHandler& panel, double change) {
        if (!sender) throw std::logic_error("The sender of a " + name + " flow is gone");
        panel.OnCurrencyUpdateKorvelFlow(change, *sender, std::move(onComplete), korvelFlowOverride, settings);
    });
}

double CurrencyScriptable::SetCurrency(double amount, engine::Vector2 senderPos, Movement settings,
                                       std::function<void()> onComplete, std::uint32_t korvelFlowOverride,
                                       bool isFake, const std::string& placement) {
    return SetWithFlow(amount, isFake, placement, [&](CurrencyPanelHandler& panel, double change) {
        panel.OnCurrencyUpdateKorvelFlow(change, senderPos, std::move(onComplete), korvelFlowOverride, settings);
    });
}

double CurrencyScriptable::SetWithFlow(double amount, bool isFake, const std::string& placement,
                                       const std::function<void(CurrencyPanelHandler&, double)>& fly) {
    const double change = amount - Currency();
    // Example of a fake flow: 50 was granted silently and the balance is already 150. The panels
    // are told -50 at once, and the pieces then carry the 50 back up to 150.
    if (isFake)
        // The panels drop the number first; the arriving pieces add it back.
        OnVisibleCurrencyUpdate.Invoke(-change, true);
    else
        StoreAndReport(amount, change, placement);
    // Looked up after the events above, because their listeners may have added or removed panels.
    CurrencyPanelHandler* panel = TopPanel();
    if (!panel) throw std::logic_error("No counter panel of " + name + " is on screen to fly pieces to");
    fly(*panel, change);
    return Currency();
}

void CurrencyScriptable::StoreAndReport(double amount, double change, const std::string& placement) {
    // The write must come first: the tracking reads Currency() for its balance. The event also
    // passes the re-read balance rather than the requested amount, as a storage kind may keep
    // something else, such as 0 for a request of -5.
    WriteCurrency(amount);
    TrackGameEconomy(change, placement);
    OnRealCurrencyUpdate.Invoke(Currency());
}

double CurrencyScriptable::AddCurrency(double amount, bool isAnimated, bool isFake, const std::string& placement) {
    return SetCurrency(Currency() + amount, isAnimated, isFake, placement);
}

double CurrencyScriptable::AddCurrency(double amount, engine::Transform& senderPos, Movement settings,
                                       std::function<void()> onComplete, std::uint32_t korvelFlowOverride,
                                       bool isFake, const std::string& placement) {
    return SetCurrency(Currency() + amount, senderPos, std::move(settings), std::move(onComplete),
                       korvelFlowOverride, isFake, placement);
}

double CurrencyScriptable::AddCurrency(double amount, engine::Vector2 senderPos, Movement settings,
                                       std::function<void()> onComplete, std::uint32_t korvelFlowOverride,
                                       bool isFake, const std::string& placement) {
    return SetCurrency(Currency() + amount, senderPos, std::move(settings), std::move(onComplete),
                       korvelFlowOverride, isFake, placement);
}

double CurrencyScriptable::SetInitialValue(double amount) {
    currency = amount;
    return amount;
}

double CurrencyScriptable::GetVariableKorvelAmount(double totalValue, double korvelPerPoint) {
    // The floor of 1.1 still truncates to one piece: a total of 5 at 20 per piece is 0.25, raised
    // to 1.1. A total of 50 gives 2.5.
    return std::max(totalValue / korvelPerPoint, 1.1);
}

std::uint32_t CurrencyScriptable::GetVariableKorvelAmountClamped(double totalValue, double korvelPerPoint,
                                                                 std::uint32_t maxKorvel) {
    // std::max returns its first argument when that is NaN, so 0 / 0 passes through the floor and
    // is caught below.
    double count = GetVariableKorvelAmount(totalValue, korvelPerPoint);
    // Nothing over a per-piece value of nothing is no number: one piece, as for any small total.
    if (std::isnan(count)) count = 1.1;
    // Capping comes before the conversion, so a positive total over a per-piece value of 0, which
    // is infinite, ends as maxKorvel. With a cap of 10, a count of 12.5 becomes 10 and 2.5 becomes
    // 2.
    count = std::min(count, static_cast<double>(maxKorvel));
    return static_cast<std::uint32_t>(std::trunc(count));
}

void CurrencyScriptable::TrackGameEconomy(double amount, const std::string& placement) {
    // A currency that was given no gateway falls back to the framework-wide one. Without analytics
    // the report is dropped silently, and the balance change stands.
    auto gateway = gateway_ ? gateway_ : foundation::KorvelFrameworkWrapper::KorvelFrameworkGateway();
    auto analytics = gateway ? gateway->Services().Analytics() : nullptr;
    if (!analytics) return;
    const double balance = Currency();
    core::Json parameters = core::Json::object();
    // The event carries whole numbers, while the user property below keeps the fraction: a balance
    // of 2.7 is sent as 2 here and as "2.7" there.
    parameters["amount"] = Truncate32(amount);
    parameters["balance"] = Truncate32(balance);
    parameters["item_id"] = foundation::ToString(CurrencyID);
    parameters["placement"] = placement.empty() ? std::string("null") : placement;
    analytics->TrackEvent("game_economy", parameters);
    analytics->SetUserProperty(foundation::ToString(CurrencyID), core::Json(InvariantText(balance)), false);
}

// Only dead entries at the end are removed; one further down stays until the entries above it are
// gone, so other readers of the list must test each reference.
CurrencyPanelHandler* CurrencyScriptable::TopPanel() {
    while (!CurrencyPanelHandlers.empty() && !CurrencyPanelHandlers.back()) CurrencyPanelHandlers.pop_back();
    return CurrencyPanelHandlers.empty() ? nullptr : CurrencyPanelHandlers.back().Get();
}

const std::shared_ptr<engine::Sprite>& CurrencyScriptable::IconSprite() {
    // A separate flag is needed because null is a valid result: testing the sprite itself would
    // call Paint again on each request for a currency without an icon.
    if (!iconPainted_) {
        iconSprite_ = CurrencyIconSprites::Paint(icon);
        iconPainted_ = true;
    }
    return iconSprite_;
}

} // namespace economy
