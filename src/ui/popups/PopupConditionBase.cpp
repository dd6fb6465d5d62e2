/*
 * Keeps a rule's try, real and delay counts, each once for the session and once for the whole
 * game. Session counts are plain fields; game counts go through ReadGame and WriteGame, which use
 * the save service when there is one and a field otherwise.
 */
#include "ui/popups/PopupConditionBase.h"

#include <exception>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "foundation/save/SaveService.h"

namespace ui {

bool PopupConditionBase::HasTag(PopupConditionTag tag) const {
    const auto wanted = static_cast<std::uint32_t>(tag);
    // Looks for wanted bits the rule lacks. Wanting 1 from a rule tagged 0 leaves 1, so false;
    // wanting 0 leaves 0, so true.
    return (wanted & ~static_cast<std::uint32_t>(ConditionTag())) == 0;
}

std::string PopupConditionBase::CounterKey(const char* counter) const {
    return std::string(SaveKeyPrefix) + "." + ConditionId() + "." + counter;
}

std::int32_t PopupConditionBase::ReadGame(const char* counter, std::int32_t memoryValue) const {
    if (!saveService_) return memoryValue;
    try {
        return saveService_->Get<std::int32_t>(CounterKey(counter), 0);
    } catch (const std::exception& e) {
        core::Log::WarningF("Conditions: {} is unreadable ({}); counting from 0", CounterKey(counter), e.what());
        return 0;
    }
}

void PopupConditionBase::WriteGame(const char* counter, std::int32_t& memoryValue, std::int32_t value) {
    // The field is updated even when a save service is set, though ReadGame then reads only the
    // save.
    memoryValue = value;
    if (saveService_) saveService_->Set<std::int32_t>(CounterKey(counter), value);
}

void PopupConditionBase::UpdateTryCounts(bool reset, bool revert) {
    const int step = revert ? -1 : 1;
    // reset wins over revert. From 3, a plain call gives 4, revert gives 2 and reset gives 0.
    SetTotalTryCountInGame(reset ? 0 : TotalTryCountInGame() + step);
    tryInSession_ = reset ? 0 : tryInSession_ + step;
}

void PopupConditionBase::UpdateRealCounts() {
    SetTotalRealCountInGame(TotalRealCountInGame() + 1);
    ++realInSession_;
}

void PopupConditionBase::UpdateDelayCounts(bool reset, bool revert) {
    const int step = revert ? -1 : 1;
    SetTotalDelayCountInGame(reset ? 0 : TotalDelayCountInGame() + step);
    delayInSession_ = reset ? 0 : delayInSession_ + step;
}

core::Task<bool> PopupConditionBase::GetConditionDelayed() {
    co_return TotalDelayCountInGame() > 0 || TotalDelayCountInSession() > 0;
}

void PopupConditionBase::InjectFrom(core::DiContainer& container) {
    // A container without a save service leaves the one already held in place.
    if (auto save = container.TryResolve<foundation::SaveService>()) saveService_ = save;
    InjectCondition(container);
}

} // namespace ui
