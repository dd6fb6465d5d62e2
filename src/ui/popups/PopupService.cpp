/*
 * Makes popups from templates, tracks the ones it made and plays a queue of rule-driven popups one
 * after another. A typed Create or Show from the header leads to CreatePopup, which picks the
 * template source, has Build run the factory, then puts the popup on the canvas and into
 * activePopups_, the list that hiding and the visibility checks work from. The conditional
 * sequence ranks the rules, copies the picks and awaits each popup in turn. It keeps only a weak
 * handle to the service while a popup is open and stops through the token of cts_, so the old
 * sequence must be cancelled before cts_ is replaced.
 */
#include "ui/popups/PopupService.h"

#include <typeinfo>

#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContextService.h"
#include "ui/popups/CoverPopups.h"

namespace ui {

// Starts with an empty Settings so that settings_ is not null before Construct has run:
// FindTemplate and the ranking of the rules dereference it without a check.
PopupService::PopupService() : settings_(std::make_shared<Settings>()) {}

// A weak_ptr to the service can no longer be locked here, so a sequence that wakes later finds no
// service, and its RunningFlag leaves the members alone. Past its first await Hide works on its
// own handle and reads no member of the service.
PopupService::~PopupService() {
    CancelPopupSequence();
}

// Each optional dependency has a fallback: a default factory, the empty settings from the
// constructor, and, without a context service, the container given here. That container is kept as
// a weak_ptr, so the service does not prolong its life.
void PopupService::Construct(core::Optional<foundation::ContextService> contextService,
                             core::Optional<BasePopup::Factory> popupFactory,
                             core::Optional<Settings> settings,
                             std::shared_ptr<core::DiContainer> container) {
    contextService_ = contextService.Ptr();
    popupFactory_ = popupFactory ? popupFactory.Ptr() : std::make_shared<BasePopup::Factory>();
    if (settings) settings_ = settings.Ptr();
    container_ = container;
}

void PopupService::SetCanvas(engine::Canvas* canvas) {
    canvas_.Set(canvas);
}

engine::Canvas* PopupService::GetCanvas() {
    return &canvas_.Get();
}

// Cuts after the last "::": in "ui::LanguagePopup" it stands at 2, so the result starts at 4 and
// is "LanguagePopup". A name without a qualifier comes back whole.
std::string PopupService::ShortTypeName(const std::string& qualified) {
    const auto cut = qualified.rfind("::");
    return cut == std::string::npos ? qualified : qualified.substr(cut + 2);
}

const PopupTemplate* PopupService::FindTemplate(std::type_index type, const std::string& name) const {
    // Every template makes a BasePopup.
    const bool anyPopup = type == std::type_index(typeid(BasePopup));
    // A nullopt type switches the type test off, so asking for BasePopup without a name gives the
    // first template in the settings.
    return ui::FindTemplate(settings_->BasePopups, anyPopup ? std::nullopt : std::optional(type), name);
}

// Looked up anew for each popup, because the context service's container may change between two of
// them. Null when the context service gives none and the container from Construct has expired.
std::shared_ptr<core::DiContainer> PopupService::TopContainer() const {
    std::shared_ptr<core::DiContainer> container =
        contextService_ ? contextService_->GetContainer() : nullptr;
    return container ? container : container_.lock();
}

// The result is a raw pointer: callers in this class end a popup's life through its GameObject and
// do not delete it.
BasePopup* PopupService::Build(const PopupTemplate& popupTemplate) {
    // popupFactory_ is null until Construct has run; a popup asked for earlier gets a factory made
    // just for this call.
    auto factory = popupFactory_ ? popupFactory_ : std::make_shared<BasePopup::Factory>();
    return factory->Create(&popupTemplate, TopContainer()).get();
}

// Null when there is no world, no template is registered under the path, or the template makes
// another kind. Without the probe, a wrong kind is noticed only after the real popup has been
// built, and is then destroyed.
BasePopup* PopupService::BuildIfMakes(const std::string& path, const std::function<bool(BasePopup&)>& isT,
                                      bool probeFirst) {
    if (!engine::World::HasCurrent()) return nullptr;
    const engine::TemplateBuilder* builder = engine::World::Current().templates().Find(path);
    if (!builder) return nullptr;
    if (probeFirst) {
        // Looked at under a switched-off holder first, so a template of another kind never wakes.
        auto& holder = engine::GameObject::Create("PopupTemplateProbe");
        holder.SetActive(false);
        auto& probe = engine::World::Current().Instantiate(*builder, &holder.transform(), {}, path);
        auto* probed = probe.GetComponent<BasePopup>();
        const bool makesT = probed && isT(*probed);
        // The type test has to come before this, as probed dies with the holder; only the bool
        // outlives it.
        engine::Object::DestroyImmediate(holder);
        if (!makesT) return nullptr;
    }
    // The type list stays empty because isT does the checking. This template is a temporary that
    // ends with the statement, so the pointer Build hands to the factory is valid only during that
    // call.
    BasePopup* popup = Build(PopupTemplate{path, *builder, {}});
    if (popup && !isT(*popup)) {
        engine::Object::DestroyImmediate(popup->gameObject());
        return nullptr;
    }
    return popup;
}

// The first match in the order of Names() wins. Each candidate is instantiated as a probe, and the
// match a second time for real, which makes this the costliest way to find a popup.
BasePopup* PopupService::ScanAllTemplates(const std::function<bool(BasePopup&)>& isT) {
    if (!engine::World::HasCurrent()) return nullptr;
    for (const auto& name : engine::World::Current().templates().Names())
        if (BasePopup* popup = BuildIfMakes(name, isT, true)) return popup;
    return nullptr;
}

// Goes through the sources in order and stops at the first that applies. A popup reaches
// activePopups_ only after it has been parented, so a failed attempt leaves no entry behind.
BasePopup* PopupService::CreatePopup(engine::Canvas* canvas, const PopupTemplate* popupTemplate,
                                     const std::string& pathOrName, std::type_index type,
                                     const std::string& typeName,
                                     const std::function<bool(BasePopup&)>& isT) {
    BasePopup* popup = nullptr;
    if (popupTemplate) {
        popup = Build(*popupTemplate);
        if (popup && !isT(*popup)) {
            // The misfit is destroyed before the throw, since it is neither listed nor returned
            // and nobody could remove it later. The exception surfaces in the task of the Create
            // that called.
            engine::Object::DestroyImmediate(popup->gameObject());
            core::Log::ErrorF("Popup template {} does not make a {}", popupTemplate->name, typeName);
            throw std::bad_cast();
        }
    } else if (const PopupTemplate* listed = FindTemplate(type, pathOrName)) {
        popup = Build(*listed);
    } else {
        // The registered templates stand for the packaged resources.
        popup = BuildIfMakes(pathOrName.empty() ? "Popups/" + typeName : pathOrName, isT, false);
        if (!popup) {
            core::Log::Warning("Loading all assets in resources folder! Use path or name instead!");
            popup = ScanAllTemplates(isT);
        }
    }
    if (!popup) {
        core::Log::Error("Popup prefab can not be found!");
        return nullptr;
    }
    engine::Canvas* parent = canvas ? canvas : GetCanvas();
    popup->transform().SetParent(&parent->transform(), false);
    // Last among its siblings means on top, so popups stack in the order they were created.
    popup->transform().SetAsLastSibling();
    activePopups_.emplace_back(popup);
    return popup;
}

// Compares through Peek, which still yields the pointer of a popup that has destroyed itself, so
// Hide can take such entries out too. The return right after erase matters because the iterator is
// invalid from then on.
void PopupService::Forget(BasePopup* popup) {
    for (auto it = activePopups_.begin(); it != activePopups_.end(); ++it) {
        if (it->Peek() == popup) {
            activePopups_.erase(it);
            return;
        }
    }
}

// A popup that is still appearing or already disappearing does not count.
bool PopupService::IsAnyVisible() const {
    for (const auto& popup : activePopups_)
        if (popup && popup->UIState() == UIState::IsVisible) return true;
    return false;
}

void PopupService::HideAll(OptionalFloat delay, OptionalFloat duration) {
    // The list stays as it is; a popup gone by now is passed over.
    auto popups = activePopups_;
    // Walks the copy, so entries added to or erased from activePopups_ meanwhile cannot invalidate
    // the loop.
    for (auto& popup : popups)
        if (popup) popup->Disappear(delay, duration);
}

namespace {
// A wait the sequence may give up on: it ends when the state is reached, the time is up (game time)
// or the token is cancelled, and never fails.
core::Task<void> LimitedWait(std::function<bool()> reached, double seconds, core::CancellationToken token) {
    try {
        co_await core::Tasks::WaitUntil(std::move(reached), seconds, token);
    } catch (const core::OperationCanceledException&) {
    }
}

// Keeps a slow show or hide of the blocker from holding up the sequence: after the given seconds
// it goes on, and the task's result is dropped either way.
template <typename T> core::Task<void> AtMost(core::Task<T> task, double seconds) {
    const bool timedOut = co_await core::Tasks::TimeoutWithoutException(std::move(task), seconds);
    (void)timedOut;
}

std::function<bool()> StateReached(engine::ObjectRef<BasePopup> popup, UIState state) {
    // A popup gone meanwhile has nothing left to wait for.
    return [popup, state] { return !popup || popup->UIState() == state; };
}
} // namespace

// Ends the sequence from outside: the token stops its waits, the popup on show is sent away, and
// the touch blocker is hidden here because a cancelled sequence returns without doing so.
void PopupService::CancelPopupSequence() {
    // sequenceStarted_ stays true once set, so the first cancel after a sequence that ran to its
    // end still passes. A repeated one, as when the destructor follows Dispose, stops at the
    // cancelled token.
    if (!sequenceStarted_ || cts_.IsCancellationRequested()) return;
    cts_.Cancel();
    if (auto* popup = currentConditionalPopup_.Get()) popup->Disappear();
    auto hide = Hide<RaycastBlockerPopup>();
    hide.Forget();
}

// The cancel has to come first: it finds the blocker in activePopups_ and the current popup in its
// handle, and both are emptied below.
void PopupService::Dispose() {
    CancelPopupSequence();
    // The popups hold services too (this one among them): let go of them with the container.
    activePopups_.clear();
    currentConditionalPopup_.Reset();
}

void PopupService::TryStartConditionalPopupSequence(std::vector<std::type_index> filteredPopups,
                                                    int maxCount) {
    CancelPopupSequence();
    // A fresh source, because the old one stays cancelled for good. Its token also differs from
    // the old one, by which the ending sequence can tell that the running flag is no longer its
    // own.
    cts_ = core::CancellationTokenSource();
    sequenceStarted_ = true;
    // weak_from_this needs the service to be owned by a shared_ptr; otherwise the handle is empty
    // and the sequence ends at its first lock.
    auto task = TryStartPopupSequenceAsync(weak_from_this(), std::move(filteredPopups), maxCount, cts_.Token());
    task.Forget();
}

core::Task<bool> PopupService::PrepareConditionalPopups(std::vector<std::type_index> filteredTypes, int maxCount,
                                                        bool isDryRun) {
    // Copied: the settings list may change while the rules answer.
    std::vector<std::shared_ptr<PopupConditionBase>> ranked;
    for (const auto& rule : settings_->PopupConditions)
        if (rule) ranked.push_back(rule);
    // Injected before the ranking and the tests, so the rules have their services when they are
    // first asked anything.
    if (auto container = container_.lock())
        for (auto& rule : ranked)
            rule->InjectFrom(*container);
    // Passed over most often first; purchase offers before the others; ties keep the settings order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a->TotalDelayCountInGame() != b->TotalDelayCountInGame())
            return a->TotalDelayCountInGame() > b->TotalDelayCountInGame();
        if (a->TotalDelayCountInSession() != b->TotalDelayCountInSession())
            return a->TotalDelayCountInSession() > b->TotalDelayCountInSession();
        return a->HasTag(PopupConditionTag::InAppPurchase) && !b->HasTag(PopupConditionTag::InAppPurchase);
    });
    // typeid on the reference gives the rule's dynamic type and the match is exact: naming a base
    // class does not select the rules derived from it.
    auto wanted = [&filteredTypes](const PopupConditionBase& rule) {
        return filteredTypes.empty() ||
               std::find(filteredTypes.begin(), filteredTypes.end(), std::type_index(typeid(rule))) !=
                   filteredTypes.end();
    };

    // Emptied before the first await, so whoever reads FilteredConditions() while rules are being
    // tested, or after one has thrown, does not see the picks of an earlier run.
    filteredConditions_.clear();
    std::vector<std::shared_ptr<PopupConditionBase>> candidates;
    std::vector<std::shared_ptr<PopupConditionBase>> tried;
    for (auto& rule : ranked) {
        if (!wanted(*rule)) continue;
        // Counted before the test, so a test that depends on the try count sees this try.
        rule->UpdateTryCounts(false, false);
        tried.push_back(rule);
        // Both questions are awaited even when the first says yes; either answer makes the rule a
        // candidate.
        const bool canAppear = co_await rule->GetCondition();
        const bool delayed = co_await rule->GetConditionDelayed();
        if (canAppear || delayed) candidates.push_back(rule);
    }

    std::vector<std::shared_ptr<PopupConditionBase>> picked;
    int counted = 0;
    // Forced rules are taken regardless of limit and tags and do not use up the limit, though
    // their tags block later rules. With maxCount 2 and candidates A, B sharing A's tag, forced C,
    // and D with a tag of its own: A counts 1, B is passed over, C is taken uncounted and D counts
    // 2. With maxCount 0 only forced rules remain.
    for (auto& rule : candidates) {
        bool take = rule->IsForced();
        if (!take && counted < maxCount) {
            take = std::none_of(picked.begin(), picked.end(),
                                [&rule](const auto& p) { return p->HasTag(rule->ConditionTag()); });
            if (take) ++counted;
        }
        if (take)
            picked.push_back(rule);
        else if (!isDryRun)
            rule->UpdateDelayCounts(false, false);
    }
    if (isDryRun)
        for (auto& rule : tried)
            rule->UpdateTryCounts(false, true);

    // Showing order differs from picking order: popups that cannot take action come first, and
    // within each group the unforced precede the forced. Equal ones keep their rank.
    std::stable_sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) {
        if (a->CanTakeAction() != b->CanTakeAction()) return !a->CanTakeAction();
        return !a->IsForced() && b->IsForced();
    });
    filteredConditions_ = std::move(picked);
    co_return !filteredConditions_.empty();
}

core::Task<void> PopupService::ShowConditionalPopup(std::weak_ptr<PopupService> weak,
                                                    std::shared_ptr<PopupConditionBase> rule,
                                                    core::CancellationToken token) {
    auto self = weak.lock();
    if (!self) co_return;
    // The local self keeps the service alive across this await, since Create runs on its members.
    BasePopup* created = co_await self->Create<BasePopup>(nullptr, rule->GetPrefab(), "");
    if (!created) {
        core::Log::ErrorF("Conditional popup sequence: no popup could be made for {}", rule->ConditionId());
        co_return;
    }
    engine::ObjectRef<BasePopup> popup(created);
    // Init precedes Appear, so the rule has set the popup up before it starts to show. The counts
    // follow only now, so a rule whose popup could not be made keeps them unchanged.
    rule->Init(*created);
    created->Appear();
    rule->UpdateRealCounts();
    rule->UpdateDelayCounts(true, false);
    // This handle is how CancelPopupSequence finds the popup it has to close.
    self->currentConditionalPopup_ = popup;
    // Not held while the player looks at the popup.
    self.reset();

    // Each wait is made before it is awaited: no temporaries live across the suspension.
    auto appearing = LimitedWait(StateReached(popup, UIState::IsAppearing), 1.5, token);
    co_await appearing;
    auto visible = LimitedWait(StateReached(popup, UIState::IsVisible), 1.5, token);
    co_await visible;
    // The player closes it; a cancellation here ends the whole sequence.
    auto closing = core::Tasks::WaitUntil(StateReached(popup, UIState::IsDisappearing), token);
    co_await closing;
    auto gone = LimitedWait(StateReached(popup, UIState::IsInvisible), 1.5, token);
    co_await gone;
}

core::Task<void> PopupService::TryStartPopupSequenceAsync(std::weak_ptr<PopupService> weak,
                                                          std::vector<std::type_index> filteredPopups,
                                                          int maxCount, core::CancellationToken token) {
    // However the sequence ends; a newer sequence owns the flag once it has started.
    struct RunningFlag {
        std::weak_ptr<PopupService> weak;
        core::CancellationToken token;
        ~RunningFlag() {
            if (auto self = weak.lock(); self && self->cts_.Token() == token) self->sequenceRunning_ = false;
        }
    } runningFlag{weak, token};
    try {
        std::vector<std::shared_ptr<PopupConditionBase>> picks;
        {
            auto self = weak.lock();
            if (!self) co_return;
            // A strong handle is held only inside this block, while the service's own members are
            // in use, and is given up before the popups are shown.
            const bool prepared = co_await self->PrepareConditionalPopups(filteredPopups, maxCount, false);
            if (!prepared || token.IsCancellationRequested()) co_return;
            self->sequenceRunning_ = true;
            // Copied, because another PrepareConditionalPopups call, a dry run included, replaces
            // filteredConditions_ while these popups are still being shown.
            picks = self->filteredConditions_;
            // Shown before the picked popups, so each of them is placed above the blocker and
            // stays touchable.
            auto blocker = AtMost(self->Show<RaycastBlockerPopup>(), 1.0);
            co_await blocker;
        }
        co_await core::Tasks::NextFrame(token);
        for (auto& rule : picks) {
            // A sequence cancelled while it waited for the last popup to go shows no more.
            if (token.IsCancellationRequested()) co_return;
            auto shown = ShowConditionalPopup(weak, rule, token);
            co_await shown;
        }
        co_await core::Tasks::NextFrame(token);
        if (auto self = weak.lock()) {
            auto unblocked = AtMost(self->Hide<RaycastBlockerPopup>(), 1.0);
            co_await unblocked;
        }
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::ErrorF("Conditional popup sequence failed: {}", e.what());
    }
}

} // namespace ui
