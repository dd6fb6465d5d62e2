/*
 * Wires the sign-in popups: each InjectPopup has the container call the class's Construct, and
 * Init sets what the two choices do. All injected services are optional and may be null.
 */
#include "ui/framework/AuthenticationPopups.h"

#include "core/di/DiContainer.h"
#include "ui/framework/KorvelPopupHandler.h"

namespace framework {

void AuthenticationPopup::Construct(core::Optional<KorvelPopupHandler> popupHandler) {
    popupHandler_ = popupHandler.Ptr();
}

void AuthenticationPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

// The handlers hold a weak reference to the popup handler, so a choice made after it is gone opens
// nothing.
void AuthenticationPopup::Init() {
    // The template's texts stay; each choice opens the next popup, then this one closes.
    engine::ObjectRef<KorvelPopupHandler> handler(popupHandler_.get());
    Initialize(
        [handler] {
            if (auto* h = handler.Get()) h->Show<LinkingPopup>();
        },
        [handler] {
            if (auto* h = handler.Get()) h->Show<LogoutPopup>();
        });
}

void LogoutPopup::Construct(core::Optional<IKorvelFrameworkGateway> gateway) {
    gateway_ = gateway.Ptr();
}

void LogoutPopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void LogoutPopup::Init() {
    // Empty handlers: neither choice runs an action of its own.
    Initialize({}, {});
}

void AuthenticationPopupBase::Construct(core::Optional<IKorvelFrameworkGateway> gateway,
                                        core::Optional<KorvelPopupHandler> popupHandler) {
    gateway_ = gateway.Ptr();
    popupHandler_ = popupHandler.Ptr();
}

// Injects as the base type, so the linking and login popups both receive their services through
// the base's Construct.
void AuthenticationPopupBase::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

} // namespace framework
