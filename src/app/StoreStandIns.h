#pragma once
// The store on the home menu until the paged home screen hosts it: a "StoreButton" that opens the
// lite store page (with a back button), and the home bundle and no-ads buttons at the menu's top.
namespace engine {
class Transform;
}
namespace screens {
class HomeMenu;
}

namespace app {

void AddStoreStandIns(screens::HomeMenu& homeMenu, engine::Transform& canvas);

} // namespace app
