#include "ui/framework/KorvelPopupHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

KorvelPopup* KorvelPopupHandler::ShowPopup(std::type_index type, const std::string& typeName) {
    auto known = popups_.find(type);
    if (known != popups_.end()) {
        if (KorvelPopup* popup = known->second.Get()) {
            if (!popup->gameObject().activeSelf()) popup->Show(ShowAnimationDuration);
            return popup;
        }
        popups_.erase(known); // destroyed since: make a new one
    }

    const PopupTemplate* popupTemplate = FindTemplate(type);
    if (!popupTemplate) {
        KorvelLog::LogError(Tag, "Popup of type " + typeName + " not found in the popup templates list.");
        return nullptr;
    }

    engine::Transform* parent = popupParent ? popupParent : &transform();
    auto& root =
        engine::World::Current().Instantiate(popupTemplate->builder, parent, {}, popupTemplate->typeName);
    KorvelPopup* popup = nullptr;
    for (KorvelPopup* candidate : root.GetComponents<KorvelPopup>()) {
        if (std::type_index(typeid(*candidate)) == type) popup = candidate;
    }
    if (!popup) {
        KorvelLog::LogError(Tag, "Popup template " + popupTemplate->typeName + " made no popup of its type.");
        engine::World::Current().Destroy(root);
        return nullptr;
    }
    popup->signalBus = signalBus;
    popups_[type] = popup;
    popup->Show(ShowAnimationDuration);
    return popup;
}

KorvelPopup* KorvelPopupHandler::FindActive(std::type_index type) const {
    auto known = popups_.find(type);
    if (known == popups_.end()) return nullptr;
    KorvelPopup* popup = known->second.Get();
    return popup && popup->gameObject().activeSelf() ? popup : nullptr;
}

const KorvelPopupHandler::PopupTemplate* KorvelPopupHandler::FindTemplate(std::type_index type) const {
    for (const auto& popupTemplate : settings.popupTemplates)
        if (popupTemplate.type == type) return &popupTemplate;
    return nullptr;
}

std::vector<KorvelPopup*> KorvelPopupHandler::GetAllActivePopups() const {
    std::vector<KorvelPopup*> active;
    for (const auto& [type, ref] : popups_) {
        KorvelPopup* popup = ref.Get();
        if (popup && popup->gameObject().activeSelf()) active.push_back(popup);
    }
    return active;
}

void KorvelPopupHandler::CloseAllPopups() {
    for (KorvelPopup* popup : GetAllActivePopups())
        popup->Close();
}

} // namespace framework
