#pragma once
// The store on the paged home screen: the store page's content is the lite store (with the restore
// button under it), and the main page carries the home bundle button (in its bundle slot) and the
// no-ads button.
namespace core {
class DiContainer;
}
namespace screens {
class HomeMenu;
}

namespace app {

void AddStoreToHome(screens::HomeMenu& homeMenu, core::DiContainer& container);

} // namespace app
