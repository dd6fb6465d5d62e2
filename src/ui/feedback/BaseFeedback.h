#pragma once
// The base of the short-lived overlays (toasts, text and emoji feedbacks). Unlike popups they are
// pooled: a feedback that has disappeared goes back to its pool and the next request of its type
// takes it again.
//
// Injection as for popups: the pool builds instances through its container and calls InjectFrom once;
// a subclass calls `container.Inject(*this)` in InjectFeedback to get its own Construct.
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "core/di/IInjectable.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/feedback/IFeedback.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/PopupTemplate.h"

namespace core {
class DiContainer;
class SignalBus;
} // namespace core
namespace engine {
class Transform;
}

namespace ui {

// A feedback template: its builder and its feedback type (the first type listed).
using FeedbackTemplate = PopupTemplate;

class BaseFeedback : public BasePanel, public IFeedback, public core::IInjectable {
public:
    // One pool per feedback class (two templates of one class share it); each grows one instance at a
    // time without limit. Instances are built through the container under the given parent.
    class FeedbackPool {
    public:
        FeedbackPool(std::shared_ptr<core::DiContainer> container, engine::Transform* parent,
                     std::shared_ptr<core::SignalBus> signalBus);

        // Switched on, spawn hook run; null when the template makes no feedback.
        BaseFeedback* Spawn(const FeedbackTemplate& feedbackTemplate);
        // Despawn hook run, switched off, kept for the next Spawn. An instance the pool already holds
        // is refused with a log line.
        void Despawn(BaseFeedback& feedback);
        // Instances of the class waiting in the pool, and all instances the pool made of it.
        std::size_t FreeCount(std::type_index type) const;
        std::size_t Size(std::type_index type) const;

    private:
        BaseFeedback* Build(const FeedbackTemplate& feedbackTemplate);

        std::weak_ptr<core::DiContainer> container_;
        engine::ObjectRef<engine::Transform> parent_;
        std::shared_ptr<core::SignalBus> signalBus_;
        std::map<std::type_index, std::vector<engine::ObjectRef<BaseFeedback>>> free_;
        std::map<std::type_index, std::vector<engine::ObjectRef<BaseFeedback>>> made_;
    };

    engine::ObjectRef<engine::RectTransform> content;

    void InjectFrom(core::DiContainer& container) final;
    FeedbackPool* pool() const { return pool_; }

    void OnSpawned();
    void OnDespawned();
    const engine::Vector2& InitialPosition() const { return initialPosition_; }

protected:
    virtual void InjectFeedback(core::DiContainer& container) { (void)container; }
    // Back to the values the animations start from; run at initialization, spawn and despawn.
    virtual void SetDefaults() {}

    void Initialize() override;
    void PostDisappear() override;
    void OnDestroy() override;

private:
    friend class FeedbackPool;
    FeedbackPool* pool_ = nullptr;
    std::type_index poolKey_ = typeid(BaseFeedback);
    engine::Vector2 initialPosition_{};
    bool injected_ = false;
};

} // namespace ui
