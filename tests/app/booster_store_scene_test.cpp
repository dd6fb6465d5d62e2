// The boosters' store path: the store popup is opened by its face through the popup service and told
// which booster to offer; an open store is no purchase, and without a store popup nothing is opened.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/BoosterStore.h"
#include "boosters/IBoosterOfferPopup.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContextService.h"
#include "support/SceneFixture.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/popups/PopupService.h"

namespace {

// Stands in for the real store popup. It is both a popup and an offer receiver, so the store can
// reach it through the interface without knowing this class.
class OfferingStorePopup : public ui::BasePopup, public boosters::IBoosterOfferPopup {
public:
    void ShowBoosterOfferOnClose(bool isShow, board::BoosterType boosterType) override {
        // Calls are recorded, not acted on, so a test can check both the arguments and how often
        // the store made the offer.
        offers.emplace_back(isShow, boosterType);
    }
    std::vector<std::pair<bool, board::BoosterType>> offers;
};

// Returns a function that builds the popup on a root object when it is called, so nothing is
// created at registration.
engine::TemplateBuilder StoreBuilder() {
    return [](engine::GameObject& root) {
        engine::StretchToParent(root.AddComponent<engine::RectTransform>());
        root.AddComponent<engine::CanvasGroup>();
        root.AddComponent<ui::FadePanelExtension>();
        auto& popup = root.AddComponent<OfferingStorePopup>();
        // The backdrop is stretched over the whole root and carries the button that the popup
        // takes as its background button.
        auto& backdrop = engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
        backdrop.gameObject().AddComponent<engine::Image>();
        popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();
    };
}

class BoosterStoreTest : public testsupport::SceneFixture {
protected:
    void Start(bool withStore) {
        // The template is added before the popup service exists, so the service can find it from
        // its first use. It is registered under the concrete class and under the offer interface;
        // the store relies on the interface and the test on the class.
        if (withStore)
            settings->BasePopups.push_back(
                ui::PopupTemplate::Of<OfferingStorePopup, boosters::IBoosterOfferPopup>("StorePopup", StoreBuilder()));
        // Bindings come before Instantiate, which builds the service from what the container
        // holds.
        main->Bind<ui::PopupService::Settings>().FromInstance(settings);
        main->Bind<foundation::ContextService>().FromInstance(context);
        context->AddContainer(main);
        popups = main->Instantiate<ui::PopupService>();
        // The canvas is handed over separately after construction, and before the store can ask
        // for a popup.
        popups->SetCanvas(&engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>());
        store = std::make_shared<app::BoosterStore>(popups);
    }
    bool Answer(board::BoosterType offer) {
        auto task = store->ShowStore(offer);
        // ShowStore answers through a task, so half a second of frames is run to let it finish
        // before the result is read.
        RunSeconds(0.5);
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    // Members are destroyed in reverse order: the store goes first, then the popup service, and
    // the container and its settings after them.
    std::shared_ptr<ui::PopupService::Settings> settings = std::make_shared<ui::PopupService::Settings>();
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    std::shared_ptr<ui::PopupService> popups;
    std::shared_ptr<app::BoosterStore> store;
};

TEST_F(BoosterStoreTest, WithoutAStorePopupItSaysSoAndReportsNothingBought) {
    // With no template registered, the popup service has nothing that takes booster offers.
    Start(false);
    core::LogCapture log;
    EXPECT_FALSE(Answer(board::BoosterType::Hammer));
    // The caller gets a plain false in both tests, so this warning is what tells a missing store
    // from an unfinished purchase.
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "Store popup not available: nothing bought"));
    EXPECT_FALSE(store->IsStoreVisible());
}

TEST_F(BoosterStoreTest, TheStoreOpensOfferingTheBoosterAndAnOpenStoreIsNoPurchase) {
    Start(true);
    // False although the popup opens: the answer is about a purchase, and showing the store does
    // not make one.
    EXPECT_FALSE(Answer(board::BoosterType::Arrow));
    auto* popup = popups->Get<OfferingStorePopup>();
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(popup, nullptr);
    // The full list is compared, so a second offer or a wrong booster would fail as well.
    EXPECT_EQ(popup->offers, (std::vector<std::pair<bool, board::BoosterType>>{{true, board::BoosterType::Arrow}}));
    EXPECT_TRUE(store->IsStoreVisible());
}

} // namespace
