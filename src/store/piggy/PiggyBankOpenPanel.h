#pragma once
// Breaking the bought pig: three touches anywhere crack it and the third pours its whole balance into
// the gems (a flight from the pig) and empties the bank. A panel closed before the third touch still
// moves the balance, without the flight.
#include <memory>

#include "core/events/Subscription.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanel.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
} // namespace engine
namespace economy {
class CurrencyScriptable;
}

namespace store {

class PiggyBankOpenPanel : public ui::BasePanel {
public:
    static constexpr int kTouchesToBreak = 3;

    // Set by the template.
    engine::ObjectRef<engine::RectTransform> title;
    engine::ObjectRef<engine::RectTransform> hand;
    engine::ObjectRef<engine::RectTransform> piggyIcon;
    engine::ObjectRef<engine::GameObject> firstStepCracks;
    engine::ObjectRef<engine::GameObject> secondStepCracks;

    std::shared_ptr<economy::CurrencyScriptable> gemCurrency;
    std::shared_ptr<economy::CurrencyScriptable> piggyGemCurrency;

    // One touch of the player (the panel listens to every finger while it is up).
    void OnTouch();
    int ClickCount() const { return clickCount; }
    bool IsClaimed() const { return isClaimed; }

protected:
    void PreAppear() override;
    void PreDisappear() override;
    void OnDisable() override;

private:
    void Claim(bool withFlight);

    int clickCount = 0;
    bool isClaimed = false;
    bool listening_ = false;
    core::Subscription touches_;
};

} // namespace store
