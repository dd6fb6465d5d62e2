#pragma once
// Takes feedbacks out of their pool, puts them on top of the feedback canvas and tracks them by type.
// The list keeps one entry per Create (a reused feedback can be listed twice); only Hide<T> takes
// entries out.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/OverlayCanvas.h"
#include "ui/feedback/BaseFeedback.h"

namespace engine {
class Canvas;
}

namespace ui {

class FeedbackService {
public:
    using OptionalFloat = std::optional<float>;
    static constexpr int DefaultCanvasSortingOrder = 110;

    // The game's own feedback templates (the toast) are there from the start.
    struct Settings {
        std::vector<FeedbackTemplate> FeedbackPrefabs = StandardFeedbackPrefabs();
    };
    static std::vector<FeedbackTemplate> StandardFeedbackPrefabs();

    void Construct(core::Optional<BaseFeedback::FeedbackPool> pool, core::Optional<Settings> settings);

    // Where feedbacks go; without one the service makes its own overlay canvas on first use.
    void SetCanvas(engine::Canvas* canvas);
    engine::Canvas* Canvas();

    // Takes a feedback of type T from the pool without showing it; with willReset the newest listed
    // one of the type disappears first (a new toast replaces the one on screen). Null (and an error in
    // the log) without a template.
    template <typename T>
    T* Create(bool willReset, engine::Canvas* canvas = nullptr,
              const FeedbackTemplate* feedbackTemplate = nullptr) {
        if (willReset)
            if (T* shown = Get<T>()) shown->Disappear();
        return dynamic_cast<T*>(CreateFeedback(canvas, feedbackTemplate, typeid(T)));
    }
    template <typename T> T* Get() const {
        for (auto it = activeFeedbacks_.rbegin(); it != activeFeedbacks_.rend(); ++it)
            if (auto* typed = dynamic_cast<T*>(it->Get())) return typed;
        return nullptr;
    }
    template <typename T> void Show(OptionalFloat delay = {}, OptionalFloat duration = {}) {
        if (T* feedback = Create<T>(false)) feedback->Appear(delay, duration);
    }
    template <typename T> void Hide(OptionalFloat delay = {}, OptionalFloat duration = {}) {
        if (T* feedback = Get<T>()) {
            feedback->Disappear(delay, duration);
            Forget(feedback);
        }
    }

private:
    BaseFeedback* CreateFeedback(engine::Canvas* canvas, const FeedbackTemplate* feedbackTemplate,
                                 std::type_index type);
    void Forget(BaseFeedback* feedback);

    std::shared_ptr<BaseFeedback::FeedbackPool> pool_;
    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    engine::OverlayCanvas canvas_{"FeedbackCanvas", DefaultCanvasSortingOrder};
    std::vector<engine::ObjectRef<BaseFeedback>> activeFeedbacks_;
};

} // namespace ui
