/*
 * Pools feedbacks by class and resets them between uses. Spawn takes a waiting instance or builds
 * one, switches it on and runs OnSpawned; when the feedback has disappeared, PostDisappear hands
 * it back through Despawn, which restores and switches it off. Two lists hold weak references: one
 * of what was made, one of what is free. The pool must outlive its feedbacks, since they keep a
 * plain pointer to it.
 */
#include "ui/feedback/BaseFeedback.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"

namespace ui {

namespace {
// The entries of the type whose feedback still exists.
template <typename Lists> std::size_t LiveCount(const Lists& lists, std::type_index type) {
    auto it = lists.find(type);
    if (it == lists.end()) return 0;
    std::size_t count = 0;
    for (auto& f : it->second)
        if (f) ++count;
    return count;
}
} // namespace

BaseFeedback::FeedbackPool::FeedbackPool(std::shared_ptr<core::DiContainer> container,
                                         engine::Transform* parent,
                                         std::shared_ptr<core::SignalBus> signalBus)
    : container_(container), parent_(parent), signalBus_(std::move(signalBus)) {}

BaseFeedback* BaseFeedback::FeedbackPool::Build(const FeedbackTemplate& feedbackTemplate) {
    const auto inject = foundation::InjectFromHook(container_.lock());
    auto& root = engine::World::Current().Instantiate(feedbackTemplate.builder, parent_.Get(), inject,
                                                      feedbackTemplate.name);
    auto* feedback = root.GetComponent<BaseFeedback>();
    if (!feedback) {
        core::Log::ErrorF("Feedback template {} made no feedback", feedbackTemplate.name);
        engine::Object::Destroy(root);
        return nullptr;
    }
    feedback->pool_ = this;
    // Despawn files the instance under this key, the same first type that Spawn looks up, so it
    // returns to the list it is later taken from.
    feedback->poolKey_ = feedbackTemplate.types.front();
    made_[feedback->poolKey_].emplace_back(feedback);
    return feedback;
}

BaseFeedback* BaseFeedback::FeedbackPool::Spawn(const FeedbackTemplate& feedbackTemplate) {
    if (feedbackTemplate.types.empty() || !feedbackTemplate.builder) return nullptr;
    // Pools are per class of the template, so two templates of one class share one.
    auto& free = free_[feedbackTemplate.types.front()];
    // Waiting instances can be destroyed along with their scene; dropping the dead references
    // first means back() below yields a live one.
    std::erase_if(free, [](const engine::ObjectRef<BaseFeedback>& f) { return !f; });
    BaseFeedback* feedback = nullptr;
    if (!free.empty()) {
        feedback = free.back().Get();
        free.pop_back();
    } else {
        feedback = Build(feedbackTemplate);
    }
    if (!feedback) return nullptr;
    feedback->gameObject().SetActive(true);
    feedback->OnSpawned();
    return feedback;
}

void BaseFeedback::FeedbackPool::Despawn(BaseFeedback& feedback) {
    auto& free = free_[feedback.poolKey_];
    // Listed twice, one instance would be handed to two callers by two Spawns, so a repeated
    // return stops here before the hook runs again.
    for (auto& f : free) {
        if (f.Get() == &feedback) {
            core::Log::ErrorF("Feedback {} is already back in its pool", feedback.name());
            return;
        }
    }
    feedback.OnDespawned();
    if (auto* parent = parent_.Get()) feedback.transform().SetParent(parent, false);
    feedback.gameObject().SetActive(false);
    free.emplace_back(&feedback);
}

std::size_t BaseFeedback::FeedbackPool::Size(std::type_index type) const {
    return LiveCount(made_, type);
}

std::size_t BaseFeedback::FeedbackPool::FreeCount(std::type_index type) const {
    return LiveCount(free_, type);
}

// The flag is set before the subclass hook, so a second or nested call does nothing and Construct
// is not repeated.
void BaseFeedback::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    InjectFeedback(container);
}

void BaseFeedback::Initialize() {
    BasePanel::Initialize();
    SetDefaults();
}

void BaseFeedback::OnSpawned() {
    if (auto* rt = content.Get()) {
        // Remembers where the content rests, because the show may move it; OnDespawned puts it
        // back there for the next use.
        initialPosition_ = rt->anchoredPosition();
        engine::Tween::Kill(rt);
    }
    SetDefaults();
}

void BaseFeedback::OnDespawned() {
    if (auto* rt = content.Get()) {
        rt->setAnchoredPosition(initialPosition_);
        engine::Tween::Kill(rt);
    }
    // Runs after the tweens are killed, so that none can overwrite the restored values.
    SetDefaults();
}

void BaseFeedback::PostDisappear() {
    BasePanel::PostDisappear();
    // An instance that no pool built has a null pool_ and is destroyed instead of kept.
    if (pool_)
        pool_->Despawn(*this);
    else
        engine::Object::Destroy(gameObject());
}

void BaseFeedback::OnDestroy() {
    BasePanel::OnDestroy();
    if (auto* rt = content.Get()) engine::Tween::Kill(rt);
}

} // namespace ui
