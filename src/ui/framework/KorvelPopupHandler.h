#pragma once
// Shows the framework's own popups. It lives for the app's whole life on the framework canvas and
// keeps at most one popup per requested type: the first Show<T> makes it from the first template that
// makes a T (a template of a subclass fits, and its popup is filed under T), later ones show the same
// popup again. Closing only switches a popup off; entries are never removed (one whose object was
// destroyed since is made again).
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/di/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/framework/KorvelPopup.h"

namespace core {
class SignalBus;
}

namespace framework {

class KorvelPopupHandler : public engine::Component, public core::IInjectable {
public:
    static constexpr const char* Tag = "KorvelPopupHandler";
    static constexpr float ShowAnimationDuration = 0.25f;

    struct Settings {
        // Where new popups go; null: under the handler's own object.
        engine::Transform* parentTransform = nullptr;
        std::vector<KorvelPopupTemplate> popupTemplates;
    };
    Settings settings;

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<KorvelPopup::Factory> popupFactory);
    void InjectFrom(core::DiContainer& container) override;

    // Appends a template making T (and, for Show<Base>, the bases listed after it).
    template <typename T, typename... AlsoAs> void AddTemplate(engine::TemplateBuilder builder) {
        settings.popupTemplates.push_back(
            KorvelPopupTemplate::Of<T, AlsoAs...>(ShortTypeName(core::TypeName<T>()), std::move(builder)));
    }

    // The popup of type T, shown (a shown one is left as it is); null, with an error in the log, when
    // no template makes a T.
    template <typename T> T* Show() {
        auto isT = [](KorvelPopup& popup) { return dynamic_cast<T*>(&popup) != nullptr; };
        return dynamic_cast<T*>(ShowPopup(typeid(T), ShortTypeName(core::TypeName<T>()), isT));
    }
    // Closes the popup of type T when it is shown.
    template <typename T> void Hide() {
        if (auto* popup = GetActivePopup<T>()) popup->Close();
    }
    // The popup of type T while it is shown, else null.
    template <typename T> T* GetActivePopup() const {
        return dynamic_cast<T*>(FindActive(typeid(T)));
    }
    // A new list of every shown popup, in the order of the types' keys.
    std::vector<KorvelPopup*> GetAllActivePopups() const;
    void CloseAllPopups();

    static std::string ShortTypeName(const std::string& qualified);

private:
    KorvelPopup* ShowPopup(std::type_index type, const std::string& typeName,
                           const std::function<bool(KorvelPopup&)>& isT);
    KorvelPopup* FindActive(std::type_index type) const;

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<KorvelPopup::Factory> popupFactory_;
    std::map<std::type_index, engine::ObjectRef<KorvelPopup>> popupInstances_;
};

} // namespace framework
