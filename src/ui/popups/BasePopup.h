#pragma once
// The base of every popup: a panel that closes on a tap on its background, plays "PopupAppear" when its
// appear starts and destroys itself once it has disappeared (popups are never reused). A popup stays
// IsInvisible from its creation until someone calls Appear; its template's extensions decide how it
// looks meanwhile.
//
// Injection: the popup factory runs InjectFrom with the container of the innermost scene; it fills
// the sound service, then calls InjectPopup, where a subclass calls `container.Inject(*this)` to get
// its own Construct. A popup takes its collaborators once, from the first container that offers them.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/PlaceholderFactory.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/PopupTemplate.h"

namespace core {
class DiContainer;
}
namespace engine {
class Button;
class Image;
} // namespace engine

namespace ui {

class SoundService;

class BasePopup : public BasePanel, public core::IInjectable {
public:
    static constexpr const char* AppearSoundName = "PopupAppear";

    // Builds a popup from its template inside the given container; null when the template makes none.
    class Factory : public core::PlaceholderFactory<BasePopup, const PopupTemplate*,
                                                    std::shared_ptr<core::DiContainer>> {
    public:
        std::shared_ptr<BasePopup> Create(const PopupTemplate* popupTemplate,
                                          std::shared_ptr<core::DiContainer> container) override;
    };

    // Scene settings.
    std::string identifier;
    engine::ObjectRef<engine::Image> background;
    engine::ObjectRef<engine::Button> backgroundButton; // optional: a tap on it closes the popup
    bool playAppearSound = true;

    const std::string& Identifier() const { return identifier; }
    std::shared_ptr<SoundService> soundService() const { return soundService_; }

    void InjectFrom(core::DiContainer& container) final;

protected:
    virtual void InjectPopup(core::DiContainer& container) { (void)container; }
    virtual void OnBackgroundTap();

    void Initialize() override;
    void PreAppear() override;
    void PostDisappear() override;

private:
    bool injected_ = false;
    std::shared_ptr<SoundService> soundService_;
};

} // namespace ui
