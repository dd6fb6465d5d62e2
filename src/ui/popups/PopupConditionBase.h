#pragma once
// A rule that offers a popup by itself (sign-in, bundle offer, ad removal, ...). The conditional
// popup sequence ranks the rules by how often they were passed over, asks them whether their popup
// should appear, picks some and shows their popups one after the other.
//
// Each rule counts, per app run and over the save file's life: tries (one evaluation by the
// sequence), real counts (one showing) and delays (it qualified but lost its place). The lifelong
// counters live in the save file under "Korvel.Conditions.<ConditionId>.TotalTryCountInGame" (and
// ...RealCount..., ...DelayCount...), 0 when absent or unreadable; without a save service they are
// kept in memory only.
#include <cstdint>
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/tasks/Task.h"

namespace core {
class DiContainer;
}
namespace foundation {
class SaveService;
}

namespace ui {

class BasePopup;
struct PopupTemplate;

enum class PopupConditionTag : std::uint32_t { None = 0, InAppPurchase = 1 };

class PopupConditionBase {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.Conditions";

    virtual ~PopupConditionBase() = default;

    virtual std::string ConditionId() const = 0;
    virtual PopupConditionTag ConditionTag() const { return tag_; }
    virtual void SetConditionTag(PopupConditionTag tag) { tag_ = tag; }
    // Picked whenever it is a candidate, beyond the maximum count.
    virtual bool IsForced() const { return forced_; }
    virtual void SetIsForced(bool value) { forced_ = value; }
    // Shown after the other picks.
    virtual bool CanTakeAction() const { return canTakeAction_; }
    virtual void SetCanTakeAction(bool value) { canTakeAction_ = value; }

    // Every bit of `tag` is set in ConditionTag(): a tag of 0 is held by every rule.
    bool HasTag(PopupConditionTag tag) const;

    // reset: both counters to 0; else both +1, or -1 with revert.
    virtual void UpdateTryCounts(bool reset, bool revert);
    virtual void UpdateRealCounts();
    virtual void UpdateDelayCounts(bool reset, bool revert);

    std::int32_t TotalTryCountInGame() const { return ReadGame("TotalTryCountInGame", tryInGame_); }
    std::int32_t TotalRealCountInGame() const { return ReadGame("TotalRealCountInGame", realInGame_); }
    std::int32_t TotalDelayCountInGame() const { return ReadGame("TotalDelayCountInGame", delayInGame_); }
    void SetTotalTryCountInGame(std::int32_t value) { WriteGame("TotalTryCountInGame", tryInGame_, value); }
    void SetTotalRealCountInGame(std::int32_t value) { WriteGame("TotalRealCountInGame", realInGame_, value); }
    void SetTotalDelayCountInGame(std::int32_t value) { WriteGame("TotalDelayCountInGame", delayInGame_, value); }
    std::int32_t TotalTryCountInSession() const { return tryInSession_; }
    std::int32_t TotalRealCountInSession() const { return realInSession_; }
    std::int32_t TotalDelayCountInSession() const { return delayInSession_; }

    // True when either delay counter is above 0: a rule passed over stays a candidate.
    virtual core::Task<bool> GetConditionDelayed();
    virtual core::Task<bool> GetCondition() = 0;
    // The template of the rule's popup.
    virtual const PopupTemplate* GetPrefab() const = 0;
    // Fills the freshly created popup before it appears.
    virtual void Init(BasePopup& popup) { (void)popup; }

    // Takes the save service, then the rule's own collaborators (InjectCondition). Run before each
    // evaluation.
    void InjectFrom(core::DiContainer& container);
    void SetSaveService(std::shared_ptr<foundation::SaveService> saveService) { saveService_ = std::move(saveService); }
    std::string CounterKey(const char* counter) const;

protected:
    // Subclasses with collaborators of their own: `container.Inject(*this)`.
    virtual void InjectCondition(core::DiContainer& container) { (void)container; }

private:
    std::int32_t ReadGame(const char* counter, std::int32_t memoryValue) const;
    void WriteGame(const char* counter, std::int32_t& memoryValue, std::int32_t value);

    PopupConditionTag tag_ = PopupConditionTag::None;
    bool forced_ = false;
    bool canTakeAction_ = false;
    std::shared_ptr<foundation::SaveService> saveService_;
    std::int32_t tryInGame_ = 0, realInGame_ = 0, delayInGame_ = 0;
    std::int32_t tryInSession_ = 0, realInSession_ = 0, delayInSession_ = 0;
};

} // namespace ui
