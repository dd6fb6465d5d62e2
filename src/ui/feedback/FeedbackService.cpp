/*
 * Finds a template for the requested type, spawns a feedback from the pool, parents it to a canvas
 * and records it as active. Showing is a separate step, which leaves the caller room to set text
 * or timing after the spawn has reset them. The active list is in order of creation, and lookups
 * walk it from the back to find the newest.
 */
#include "ui/feedback/FeedbackService.h"

#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/feedback/ToastFeedback.h"

namespace ui {

std::vector<FeedbackTemplate> FeedbackService::StandardFeedbackPrefabs() {
    return {ToastFeedbackTemplate()};
}

void FeedbackService::Construct(core::Optional<BaseFeedback::FeedbackPool> pool,
                                core::Optional<Settings> settings) {
    pool_ = pool.Ptr();
    // Without given settings the built-in ones stay, so the toast template can still be found.
    if (settings) settings_ = settings.Ptr();
}

void FeedbackService::SetCanvas(engine::Canvas* canvas) {
    canvas_.Set(canvas);
}

engine::Canvas* FeedbackService::Canvas() {
    return &canvas_.Get();
}

BaseFeedback* FeedbackService::CreateFeedback(engine::Canvas* canvas,
                                              const FeedbackTemplate* feedbackTemplate,
                                              std::type_index type) {
    if (!feedbackTemplate) feedbackTemplate = FindTemplate(settings_->FeedbackPrefabs, type);
    if (!feedbackTemplate) {
        core::Log::Error(
            "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list on "
            "FeedbackService!");
        return nullptr;
    }
    // Without a pool from the scene, one of our own (built through no container) keeps reuse working.
    if (!pool_) pool_ = std::make_shared<BaseFeedback::FeedbackPool>(nullptr, nullptr, nullptr);
    BaseFeedback* feedback = pool_->Spawn(*feedbackTemplate);
    if (!feedback) return nullptr;
    // Canvas() is asked only when the caller passed none, so the service's own overlay is not
    // created needlessly.
    engine::Canvas* parent = canvas ? canvas : Canvas();
    feedback->transform().SetParent(&parent->transform(), false);
    feedback->transform().SetAsLastSibling();
    // A destroyed feedback (its scene went) can never be shown again; keep the list to the live ones.
    std::erase_if(activeFeedbacks_, [](const engine::ObjectRef<BaseFeedback>& f) { return !f; });
    activeFeedbacks_.emplace_back(feedback);
    return feedback;
}

void FeedbackService::Forget(BaseFeedback* feedback) {
    for (auto it = activeFeedbacks_.rbegin(); it != activeFeedbacks_.rend(); ++it) {
        if (it->Get() == feedback) {
            // A reverse iterator's base() lies one element past it, hence the step: for the last
            // of three entries, it.base() is index 3 and next(it).base() is index 2.
            activeFeedbacks_.erase(std::next(it).base());
            return;
        }
    }
}

} // namespace ui
