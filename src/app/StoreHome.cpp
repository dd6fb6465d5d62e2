/*
 * Puts the store into the paged home screen in two steps that happen at different times. Setup
 * binds a page handler in the container and adds the two buttons to the main page; the store view
 * itself is built later, when the page handler is given its rectangle. Views created here by hand
 * do not come from the container, so the handler injects their dependencies itself.
 */
#include "app/StoreHome.h"

#include <memory>

#include "core/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/MainPage.h"
#include "screens/home/StorePagePorts.h"
#include "store/StoreHandler.h"
#include "store/StoreTemplates.h"
#include "store/home/HomeButtonTemplates.h"
#include "store/home/HomeButtons.h"

namespace app {
namespace {

// Height kept free at the bottom of the page for the restore button; the store view is built with
// it and the button is placed by it.
constexpr float kRestoreRow = 130;

// The store page's content: built once into the page's rectangle, prepared whenever the page shows.
class StorePageBinding final : public screens::IStorePageHandler {
public:
    // Weak because the container holds this object as a bound instance: a shared pointer back
    // would form a cycle and neither would be freed.
    explicit StorePageBinding(std::weak_ptr<core::DiContainer> container) : container_(std::move(container)) {}

    void AttachTo(engine::RectTransform& content) override {
        // A second call while the view exists changes nothing, so the page may attach each time it
        // is shown.
        if (handler_) return;
        auto& handler = store::BuildStoreView(content, 0, kRestoreRow);
        auto& restore = store::MakeRestoreButton(content, {0, 0});
        auto* rect = restore.gameObject().GetComponent<engine::RectTransform>();
        // Anchored to the middle of the bottom edge and raised by 130 / 2 = 65, which is the
        // centre of the reserved row.
        rect->SetAnchors({0.5f, 0}, {0.5f, 0});
        rect->setAnchoredPosition({0, kRestoreRow / 2});
        if (auto container = container_.lock()) {
            foundation::InjectTreeFrom(handler.gameObject(), *container);
            foundation::InjectTreeFrom(restore.gameObject(), *container);
        }
        handler_ = &handler;
    }
    void TryPrepareStore(bool force) override {
        // Does nothing before AttachTo has built the view or after the view is destroyed.
        if (auto* handler = handler_.Get()) handler->TryPrepareStore(force);
    }

private:
    std::weak_ptr<core::DiContainer> container_;
    engine::ObjectRef<store::StoreHandler> handler_;
};

// Lets the main page ask the store's bundle button to check for a bundle each time it shows.
class HomeBundleButtonLink final : public engine::Component, public screens::IHomeBundleButton {
public:
    engine::ObjectRef<store::HomeBundleButton> button;
    void TryShowBundleButton() override {
        if (auto* target = button.Get()) target->TryShowBundleButton();
    }
};

} // namespace

void AddStoreToHome(screens::HomeMenu& homeMenu, core::DiContainer& container) {
    // Comes before the Make calls below and the later build in AttachTo, which create their views
    // from the store's templates.
    store::EnsureStoreTemplates();
    // Bound before the search for the main page, so the store page has its handler even when this
    // function returns early.
    container.Bind<screens::IStorePageHandler>().FromInstance(
        std::make_shared<StorePageBinding>(container.weak_from_this()));
    auto* mainPage = homeMenu.gameObject().GetComponentInChildren<screens::MainPage>(true);
    if (!mainPage) return;
    if (auto* slot = mainPage->homeBundleButtonSlot.Get()) {
        auto& bundle = store::MakeHomeBundleButton(*slot, {0, 0});
        bundle.startControlled = true;
        // Sits on the button's own object, so the two are destroyed together.
        bundle.gameObject().AddComponent<HomeBundleButtonLink>().button = &bundle;
    }
    store::MakeNoAdsButton(mainPage->transform(), {380, 560});
}

} // namespace app
