#pragma once
// A sign-in button whose label reads its sign-in or sign-out text (keys of the table "UI") by the
// signed-in state of its provider.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace engine {
class Text;
}
namespace foundation {
class LocalizationService;
}

namespace ui {

class BaseAuthButton : public BaseButton {
public:
    static constexpr const char* TableName = "UI";

    engine::ObjectRef<engine::Text> buttonText;
    std::string signInText;
    std::string signOutText;

    void Construct(core::Optional<foundation::LocalizationService> localizationService);
    // Also gives the base button its services.
    void InjectFrom(core::DiContainer& container) override;

    // Signed in: the label offers signing out; signed out: signing in.
    void IsSignedIn(bool signedIn);
    virtual void OnSignIn();
    virtual void OnSignOut();

private:
    std::shared_ptr<foundation::LocalizationService> localizationService_;
};

} // namespace ui
