/*
 * Keeps one popup instance per requested type and shows it on demand. ShowPopup reuses a live
 * instance or builds one from the first matching template, then checks, parents, records and shows
 * it. The map is keyed by the type asked for, not the type made, so a popup shown as
 * ConnectionLostPopup is not found under InfoPopup. An instance that has been destroyed reads as
 * null, and the next request builds a new one.
 */
#include "ui/framework/KorvelPopupHandler.h"

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

void KorvelPopupHandler::Construct(core::Optional<core::SignalBus> signalBus,
                                   core::Optional<KorvelPopup::Factory> popupFactory) {
    signalBus_ = signalBus.Ptr();
    popupFactory_ = popupFactory.Ptr();
}

void KorvelPopupHandler::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

std::string KorvelPopupHandler::ShortTypeName(const std::string& qualified) {
    // Searches for the last separator, so "framework::InfoPopup" becomes "InfoPopup"; the 2 skips
    // both colons.
    const auto cut = qualified.rfind("::");
    return cut == std::string::npos ? qualified : qualified.substr(cut + 2);
}

KorvelPopup* KorvelPopupHandler::ShowPopup(std::type_index type, const std::string& typeName,
                                           const std::function<bool(KorvelPopup&)>& isT) {
    auto known = popupInstances_.find(type);
    if (known != popupInstances_.end()) {
        if (KorvelPopup* popup = known->second.Get()) {
            // A popup that is already open is returned as it is, without restarting its animation.
            // A closed one is shown again.
            if (!popup->gameObject().activeSelf()) popup->Show(ShowAnimationDuration);
            return popup;
        }
    }

    const KorvelPopupTemplate* found = nullptr;
    for (const auto& candidate : settings.popupTemplates) {
        if (candidate.Makes(type)) {
            found = &candidate;
            break;
        }
    }
    if (!found) {
        KorvelLog::LogError(Tag, "Popup of type " + typeName + " not found in the popup templates list.");
        return nullptr;
    }

    // Without a bound factory (a canvas built outside a container) the popups get no collaborators.
    if (!popupFactory_) popupFactory_ = std::make_shared<KorvelPopupFactory>(nullptr);
    KorvelPopup* popup = popupFactory_->Create(*found);
    if (!popup) return nullptr;
    // Makes reports only what the template declares, while this tests the object that was really
    // built.
    if (!isT(*popup)) {
        KorvelLog::LogError(Tag, "Popup template " + found->name + " made no popup of type " + typeName + ".");
        engine::Object::Destroy(popup->gameObject());
        return nullptr;
    }
    engine::Transform* parent = settings.parentTransform ? settings.parentTransform : &transform();
    // The factory creates the popup at the top of the hierarchy. Passing false keeps its local
    // placement, so it is laid out relative to the new parent.
    popup->transform().SetParent(parent, false);
    // Recorded only after the checks have passed, so a failed attempt leaves nothing behind and
    // the next request tries again. It also overwrites the reference to a destroyed instance.
    popupInstances_[type] = popup;
    popup->Show(ShowAnimationDuration);
    return popup;
}

// Gives null alike for a type never shown, a destroyed popup and a closed one.
KorvelPopup* KorvelPopupHandler::FindActive(std::type_index type) const {
    auto known = popupInstances_.find(type);
    if (known == popupInstances_.end()) return nullptr;
    KorvelPopup* popup = known->second.Get();
    return popup && popup->gameObject().activeSelf() ? popup : nullptr;
}

std::vector<KorvelPopup*> KorvelPopupHandler::GetAllActivePopups() const {
    std::vector<KorvelPopup*> active;
    for (const auto& [type, ref] : popupInstances_) {
        KorvelPopup* popup = ref.Get();
        if (popup && popup->gameObject().activeSelf()) active.push_back(popup);
    }
    return active;
}

void KorvelPopupHandler::CloseAllPopups() {
    // Walks a separate list, so a popup shown in response to a close can change the map without
    // disturbing the loop. Such a popup is not in the list and stays open.
    for (KorvelPopup* popup : GetAllActivePopups())
        popup->Close();
}

} // namespace framework
