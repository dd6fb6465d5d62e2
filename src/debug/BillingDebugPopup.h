#pragma once
// The tester's billing popup ("Billing Tester"): the billing facade's state in a few lines, every store
// product and every web-shop product as a purchase button, coloured by the outcome of its purchase
// (amber while running, green on success, red on failure). It is rebuilt each time it is shown and
// listens to the facade's purchase events until it is destroyed.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "billing/IBillingProvider.h"
#include "core/di/IInjectable.h"
#include "core/events/Event.h"
#include "core/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "ui/framework/KorvelPopup.h"

namespace engine {
class Button;
class RectTransform;
class Text;
} // namespace engine

namespace framework {
class IKorvelFrameworkGateway;
}

namespace framework::debug {

class BillingDebugPopup : public KorvelPopup {
public:
    static constexpr const char* TypeName = "BillingDebugPopup";
    static inline const engine::Color SuccessColor{0.227f, 0.737f, 0.365f, 1};
    static inline const engine::Color FailureColor{0.898f, 0.294f, 0.294f, 1};
    static inline const engine::Color RunningColor{0.992f, 0.824f, 0.302f, 1};

    enum class PurchaseFlowType { Store = 0, FastSpring = 1, Stash = 2 };

    void Construct(std::shared_ptr<IKorvelFrameworkGateway> gateway);

    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::RectTransform* buttonContainer = nullptr;
    engine::Button* closeButton = nullptr;

    void RebuildButtons();

    // Builds the popup's tree on `root` (the template of the framework popup handler).
    static void BuildTemplate(engine::GameObject& root);

protected:
    void Init() override;
    void InjectPopup(core::DiContainer& container) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Button& AddButton(const std::string& name, const std::string& text, std::function<void()> onClick);
    void AddHeader(const std::string& text);
    void AddInfo(const std::string& text);
    void AddPurchaseButton(const std::shared_ptr<billing::IBillingProduct>& product, PurchaseFlowType flow);
    void Purchase(const std::shared_ptr<billing::IBillingProduct>& product, PurchaseFlowType flow,
                  engine::Button& button);
    void Subscribe(const std::shared_ptr<billing::IBillingProvider>& billing);
    void Release();
    void ColourPurchase(const billing::PurchaseData& data, engine::Color colour);
    static void Colour(engine::Button& button, engine::Color colour);
    std::shared_ptr<billing::IBillingProvider> Billing() const;

    std::shared_ptr<IKorvelFrameworkGateway> gateway_;
    std::vector<engine::ObjectRef<engine::Button>> managedButtons_;
    std::map<std::string, std::vector<engine::ObjectRef<engine::Button>>> buttonsByProductKey_; // lower-case keys
    std::shared_ptr<billing::IBillingProvider> subscribedBilling_;
    core::Subscriptions billingReports_; // the reports of subscribedBilling_
    bool built_ = false;
};

} // namespace framework::debug
