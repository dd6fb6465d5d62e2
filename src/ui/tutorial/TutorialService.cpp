/*
 * Turns an overlay type into a live overlay: the template comes from the caller or, failing that,
 * from the settings list by type, the factory builds it, and the result is parented to the given
 * canvas or the service's own. A missing template is logged and gives null, while a factory that
 * returns nothing gives null silently.
 */
#include "ui/tutorial/TutorialService.h"

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace ui {

void TutorialService::Construct(core::Optional<Settings> settings,
                                core::Optional<BaseHandTutorial::Factory> factory) {
    // Absent settings keep the defaults, because CreateTutorial dereferences settings_ without a
    // check; an absent factory may stay null, since CreateTutorial makes one on first use.
    if (settings) settings_ = settings.Ptr();
    factory_ = factory.Ptr();
}

void TutorialService::SetCanvas(engine::Canvas* canvas) {
    canvas_.Set(canvas);
}

engine::Canvas* TutorialService::Canvas() {
    return &canvas_.Get();
}

BaseHandTutorial* TutorialService::CreateTutorial(engine::Canvas* canvas,
                                                  const HandTutorialTemplate* handTemplate,
                                                  std::type_index type) {
    if (!handTemplate) handTemplate = FindTemplate(settings_->HandTutorialPrefabs, type);
    if (!handTemplate) {
        core::Log::Error(
            "Hand tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to "
            "list on TutorialService!");
        return nullptr;
    }
    if (!factory_) factory_ = std::make_shared<BaseHandTutorial::Factory>();
    BaseHandTutorial* tutorial = factory_->Create(handTemplate).get();
    if (!tutorial) return nullptr;
    engine::Canvas* parent = canvas ? canvas : Canvas();
    tutorial->transform().SetParent(&parent->transform(), false);
    tutorial->transform().SetAsLastSibling();
    // Hidden until its own appear.
    if (tutorial->UIState() == UIState::IsInvisible)
        if (auto* group = tutorial->CanvasGroup()) group->setAlpha(0);
    return tutorial;
}

} // namespace ui
