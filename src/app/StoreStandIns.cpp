/*
 * Hangs a complete store flow on the plain home menu: one button shows the store page, another on
 * that page hides it, and the remaining store buttons are placed at fixed spots. Opening and
 * closing only switch the page's active state, so the page is built once and reused.
 */
#include "app/StoreStandIns.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "screens/HomeMenu.h"
#include "store/StoreHandler.h"
#include "store/StoreTemplates.h"
#include "store/home/HomeButtonTemplates.h"

namespace app {

void AddStoreStandIns(screens::HomeMenu& homeMenu, engine::Transform& canvas) {
    store::EnsureStoreTemplates();
    auto& menu = homeMenu.gameObject().transform();
    auto& store = store::MakeStorePage(canvas);
    // The page is the parent of the store view. Switching the parent also hides the back and
    // restore buttons, which are its children.
    auto& page = store.gameObject().transform().parent()->gameObject();
    // The click handlers run long after this function returns and copy this reference, so each can
    // tell whether the page still exists.
    engine::ObjectRef<engine::GameObject> pageRef(&page);
    engine::MakeTextButton("StoreButton", menu, "Store", {0, 40}, {480, 130}, engine::Color::FromBytes(0x34, 0x98, 0xDB), 48)
        .onClick.Add([pageRef] {
            if (pageRef) pageRef->SetActive(true);
        }).Forget();
    engine::MakeTextButton("BackButton", page.transform(), "<", {-430, 850}, {130, 100},
                           engine::Color::FromBytes(0x34, 0x49, 0x5E), 56)
        .onClick.Add([pageRef] {
            if (pageRef) pageRef->SetActive(false);
        }).Forget();
    store::MakeRestoreButton(page.transform(), {0, -880});
    store::MakeHomeBundleButton(menu, {-300, 640});
    store::MakeNoAdsButton(menu, {300, 640});
}

} // namespace app
