#pragma once
// What the home screen's store page asks of the store: to build (or refresh) its content under the
// page's content rectangle. The store binds it; without a binding the page stays empty.
namespace engine {
class RectTransform;
}

namespace screens {

class IStorePageHandler {
public:
    virtual ~IStorePageHandler() = default;
    // The page's rectangle the store fills ("StorePage/Content").
    virtual void AttachTo(engine::RectTransform& content) = 0;
    // The page became the current one; `force` rebuilds even when nothing changed.
    virtual void TryPrepareStore(bool force) = 0;
};

} // namespace screens
