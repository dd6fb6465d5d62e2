#pragma once
// Makes a framework popup from its template: KorvelPopupFactory instantiates the template through its
// container, so the popup's injected fields are filled before it wakes.
#include <memory>

#include "core/di/Inject.h"
#include "ui/popups/PopupTemplate.h"

namespace core {
class DiContainer;
}

namespace framework {

class KorvelPopup;

// A framework popup template: its builder and the popup types it makes (its own and the bases it may
// be asked for by).
using KorvelPopupTemplate = ui::PopupTemplate;

class KorvelPopupFactoryBase {
public:
    virtual ~KorvelPopupFactoryBase() = default;
    // The new popup (its object at the top of the hierarchy), or null when the template makes none.
    virtual KorvelPopup* Create(const KorvelPopupTemplate& popupTemplate) = 0;
};

class KorvelPopupFactory : public KorvelPopupFactoryBase {
public:
    using Inject = core::Deps<core::DiContainer>;
    explicit KorvelPopupFactory(std::shared_ptr<core::DiContainer> container);

    KorvelPopup* Create(const KorvelPopupTemplate& popupTemplate) override;

private:
    std::weak_ptr<core::DiContainer> container_;
};

} // namespace framework
