#pragma once
// Shows the framework's own popups: at most one instance per popup type, made on first use from the
// first template of that type and kept under the handler's parent transform.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "ui/framework/KorvelPopup.h"

namespace core {
class SignalBus;
}

namespace framework {

class KorvelPopupHandler : public engine::Component {
public:
    static constexpr const char* Tag = "KorvelPopupHandler";
    static constexpr float ShowAnimationDuration = 0.25f;

    struct PopupTemplate {
        std::type_index type;
        std::string typeName;
        // Builds the popup's tree on the given root and adds the popup component to it.
        engine::TemplateBuilder builder;
    };
    struct Settings {
        std::vector<PopupTemplate> popupTemplates;
    };

    Settings settings;
    // Where popups are placed; null places them under the handler's own object.
    engine::Transform* popupParent = nullptr;
    // Handed to every popup made here, for its close signal.
    std::shared_ptr<core::SignalBus> signalBus;

    template <typename T> void AddTemplate(engine::TemplateBuilder builder) {
        settings.popupTemplates.push_back({std::type_index(typeid(T)), T::TypeName, std::move(builder)});
    }

    // The popup of type T, shown; null (and an error in the log) when no template of T exists.
    // The delay is accepted for callers' sake and not used.
    template <typename T> T* Show(float delay = 0) {
        (void)delay;
        return static_cast<T*>(ShowPopup(std::type_index(typeid(T)), T::TypeName));
    }
    template <typename T> void Hide() {
        if (auto* popup = GetActivePopup<T>()) popup->Close();
    }
    // The popup of type T while it exists and is active, else null.
    template <typename T> T* GetActivePopup() const {
        return static_cast<T*>(FindActive(std::type_index(typeid(T))));
    }
    std::vector<KorvelPopup*> GetAllActivePopups() const;
    void CloseAllPopups();

private:
    KorvelPopup* ShowPopup(std::type_index type, const std::string& typeName);
    KorvelPopup* FindActive(std::type_index type) const;
    const PopupTemplate* FindTemplate(std::type_index type) const;

    std::map<std::type_index, engine::ObjectRef<KorvelPopup>> popups_;
};

} // namespace framework
