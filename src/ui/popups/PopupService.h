#pragma once
// Creates popups from templates inside the innermost scene container, puts them on top of the popup
// canvas, shows and hides them by type, and runs the conditional popup sequence. Every Show makes a
// new popup; a popup destroys itself once it has disappeared.
//
// Templates: the one given, else the first of the settings' BasePopups that makes the type (with a
// name given: whose root has that name), else the world's registered template "Popups/" + the type's
// name (or the given name), taken only when it makes the type; as a last resort every registered
// template is tried, with a warning.
//
// The list of created popups keeps a popup that closed itself (its handle reports it destroyed and
// still reads IsInvisible); only Hide<T> takes entries out.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/DiContainer.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/OverlayCanvas.h"
#include "foundation/root/ContextService.h"
#include "ui/popups/BasePopup.h"
#include "ui/popups/PopupConditionBase.h"
#include "ui/popups/PopupTemplate.h"

namespace engine {
class Canvas;
}

namespace ui {

class PopupService : public core::IDisposable, public std::enable_shared_from_this<PopupService> {
public:
    using OptionalFloat = std::optional<float>;
    static constexpr int DefaultCanvasSortingOrder = 100;

    struct Settings {
        std::vector<PopupTemplate> BasePopups;
        std::vector<std::shared_ptr<PopupConditionBase>> PopupConditions;
    };

    PopupService();
    ~PopupService() override;

    void Construct(core::Optional<foundation::ContextService> contextService,
                   core::Optional<BasePopup::Factory> popupFactory, core::Optional<Settings> settings,
                   std::shared_ptr<core::DiContainer> container);

    // Where new popups go; without one the service makes its own overlay canvas on first use.
    void SetCanvas(engine::Canvas* canvas);
    engine::Canvas* GetCanvas();

    const Settings& PopupSettings() const { return *settings_; }

    // The first template in BasePopups that makes a T.
    template <typename T> const PopupTemplate* GetPrefab() const { return FindTemplate(typeid(T), ""); }

    // Makes a popup of type T without showing it (state IsInvisible). Null, and an error in the log,
    // when no template is found; a template given here that does not make a T fails the task.
    template <typename T>
    core::Task<T*> Create(engine::Canvas* canvas = nullptr, const PopupTemplate* popupTemplate = nullptr,
                          std::string pathOrName = "") {
        auto isT = [](BasePopup& p) { return dynamic_cast<T*>(&p) != nullptr; };
        BasePopup* popup = CreatePopup(canvas, popupTemplate, pathOrName, typeid(T),
                                       ShortTypeName(core::TypeName<T>()), isT);
        co_return dynamic_cast<T*>(popup);
    }

    // The newest listed popup of type T, also one that has closed itself since (check IsDestroyed()).
    template <typename T> T* Get() const {
        for (auto it = activePopups_.rbegin(); it != activePopups_.rend(); ++it)
            if (auto* typed = dynamic_cast<T*>(it->Peek())) return typed;
        return nullptr;
    }

    // Makes a popup of type T, starts its appear and completes once it is visible, no earlier than the
    // next frame, with a handle to it that reports the popup destroyed once it has gone (a popup
    // destroys itself after it disappears). An empty handle without a template, or when the popup is
    // closed or destroyed before it got there.
    template <typename T>
    core::Task<engine::ObjectRef<T>> Show(OptionalFloat delay = {}, OptionalFloat duration = {},
                                          std::string pathOrName = "") {
        T* created = co_await Create<T>(nullptr, nullptr, pathOrName);
        if (!created) co_return engine::ObjectRef<T>();
        engine::ObjectRef<T> popup(created);
        popup->Appear(delay, duration);
        co_await core::Tasks::NextFrame();
        auto settled = [popup] { return !popup || ShowSettled(popup->UIState()); };
        co_await core::Tasks::WaitUntil(settled);
        if (!popup || popup->UIState() != UIState::IsVisible) co_return engine::ObjectRef<T>();
        co_return popup;
    }

    // Starts the disappear of the newest popup of type T, takes it off the list and completes once it
    // is invisible (or destroyed). Yields the popup while it still exists: a popup that destroyed
    // itself on the way yields null, as does a type with none listed.
    template <typename T> core::Task<T*> Hide(OptionalFloat delay = {}, OptionalFloat duration = {}) {
        engine::RetainedRef<T> popup(Get<T>());
        if (popup.Peek()) {
            if (popup) popup->Disappear(delay, duration);
            Forget(popup.Peek());
        }
        co_await core::Tasks::NextFrame();
        if (!popup.Peek()) co_return nullptr;
        auto gone = [popup] { return !popup || popup.Peek()->UIState() == UIState::IsInvisible; };
        co_await core::Tasks::WaitUntil(gone);
        co_return popup.Get();
    }

    template <typename T> bool IsVisible() const {
        T* popup = Get<T>();
        return popup && !popup->IsDestroyed() && popup->UIState() == UIState::IsVisible;
    }
    bool IsAnyVisible() const;
    void HideAll(OptionalFloat delay = {}, OptionalFloat duration = {});

    // Cancels a running sequence and starts a new one over the rules of the given exact types (all
    // rules when empty), showing at most maxCount popups (forced rules beyond it), one after another,
    // each until it has disappeared, over a clear touch blocker. Not awaited.
    void TryStartConditionalPopupSequence(std::vector<std::type_index> filteredPopups, int maxCount);
    // Ranks and evaluates the rules of the given types and leaves the picks, in showing order, in
    // FilteredConditions(); true when something was picked. A dry run gives back the tries it counted
    // and counts no delays. A rule whose test fails fails the task.
    core::Task<bool> PrepareConditionalPopups(std::vector<std::type_index> filteredTypes, int maxCount,
                                              bool isDryRun);
    const std::vector<std::shared_ptr<PopupConditionBase>>& FilteredConditions() const {
        return filteredConditions_;
    }
    bool IsPopupSequenceRunning() const { return sequenceRunning_; }

    void Dispose() override;

    static std::string ShortTypeName(const std::string& qualified);

private:
    BasePopup* CreatePopup(engine::Canvas* canvas, const PopupTemplate* popupTemplate,
                           const std::string& pathOrName, std::type_index type, const std::string& typeName,
                           const std::function<bool(BasePopup&)>& isT);
    const PopupTemplate* FindTemplate(std::type_index type, const std::string& name) const;
    std::shared_ptr<core::DiContainer> TopContainer() const;
    BasePopup* Build(const PopupTemplate& popupTemplate);
    BasePopup* BuildIfMakes(const std::string& path, const std::function<bool(BasePopup&)>& isT,
                            bool probeFirst);
    BasePopup* ScanAllTemplates(const std::function<bool(BasePopup&)>& isT);
    void Forget(BasePopup* popup);
    static bool ShowSettled(UIState state) { return state != UIState::IsAppearing; }
    void CancelPopupSequence();
    static core::Task<void> TryStartPopupSequenceAsync(std::weak_ptr<PopupService> weak,
                                                       std::vector<std::type_index> filteredPopups, int maxCount,
                                                       core::CancellationToken token);
    // Shows the popup of one picked rule and waits until the player has closed it.
    static core::Task<void> ShowConditionalPopup(std::weak_ptr<PopupService> weak,
                                                 std::shared_ptr<PopupConditionBase> rule,
                                                 core::CancellationToken token);

    std::shared_ptr<foundation::ContextService> contextService_;
    std::shared_ptr<BasePopup::Factory> popupFactory_;
    std::shared_ptr<Settings> settings_;
    std::weak_ptr<core::DiContainer> container_;
    engine::OverlayCanvas canvas_{"PopupCanvas", DefaultCanvasSortingOrder};
    std::vector<engine::RetainedRef<BasePopup>> activePopups_;
    core::CancellationTokenSource cts_;
    bool sequenceStarted_ = false;
    bool sequenceRunning_ = false;
    std::vector<std::shared_ptr<PopupConditionBase>> filteredConditions_;
    // The popup the running sequence showed last (it may be gone since).
    engine::ObjectRef<BasePopup> currentConditionalPopup_;
};

} // namespace ui
