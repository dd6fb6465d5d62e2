#include "ui/tutorial/BaseHandTutorial.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"

namespace ui {

std::shared_ptr<BaseHandTutorial>
BaseHandTutorial::Factory::Create(const HandTutorialTemplate* handTutorialTemplate) {
    if (!handTutorialTemplate || !handTutorialTemplate->builder) return nullptr;
    const auto inject = foundation::InjectFromHook(container_.lock());
    auto& root = engine::World::Current().Instantiate(handTutorialTemplate->builder, nullptr, inject,
                                                      handTutorialTemplate->name);
    auto* tutorial = root.GetComponent<BaseHandTutorial>();
    if (!tutorial) {
        core::Log::ErrorF("Tutorial template {} made no tutorial", handTutorialTemplate->name);
        engine::Object::Destroy(root);
        return nullptr;
    }
    return std::static_pointer_cast<BaseHandTutorial>(tutorial->shared_from_this());
}

engine::Vector2 BaseHandTutorial::AppearPosition() {
    if (appearPositions_.empty()) return {};
    const engine::Vector2 position = appearPositions_[nextPosition_ % appearPositions_.size()];
    nextPosition_ = (nextPosition_ + 1) % appearPositions_.size();
    return position;
}

void BaseHandTutorial::SetText(const std::string& targetText) {
    if (auto* label = textLabel.Get()) label->setText(targetText);
}

void BaseHandTutorial::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    InjectTutorial(container);
}

void BaseHandTutorial::PreAppear() {
    BasePanel::PreAppear();
    if (auto* rt = hand.Get(); rt && !appearPositions_.empty()) rt->setAnchoredPosition(AppearPosition());
}

} // namespace ui
