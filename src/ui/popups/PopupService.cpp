#include "ui/popups/PopupService.h"

#include <typeinfo>

#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContextService.h"

namespace ui {

PopupService::PopupService() : settings_(std::make_shared<Settings>()) {}

PopupService::~PopupService() {
    CancelPopupSequence();
}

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

std::string PopupService::ShortTypeName(const std::string& qualified) {
    const auto cut = qualified.rfind("::");
    return cut == std::string::npos ? qualified : qualified.substr(cut + 2);
}

const PopupTemplate* PopupService::FindTemplate(std::type_index type, const std::string& name) const {
    // Every template makes a BasePopup.
    const bool anyPopup = type == std::type_index(typeid(BasePopup));
    return ui::FindTemplate(settings_->BasePopups, anyPopup ? std::nullopt : std::optional(type), name);
}

std::shared_ptr<core::DiContainer> PopupService::TopContainer() const {
    std::shared_ptr<core::DiContainer> container =
        contextService_ ? contextService_->GetContainer() : nullptr;
    return container ? container : container_.lock();
}

BasePopup* PopupService::Build(const PopupTemplate& popupTemplate) {
    auto factory = popupFactory_ ? popupFactory_ : std::make_shared<BasePopup::Factory>();
    return factory->Create(&popupTemplate, TopContainer()).get();
}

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
        engine::Object::DestroyImmediate(holder);
        if (!makesT) return nullptr;
    }
    BasePopup* popup = Build(PopupTemplate{path, *builder, {}});
    if (popup && !isT(*popup)) {
        engine::Object::DestroyImmediate(popup->gameObject());
        return nullptr;
    }
    return popup;
}

BasePopup* PopupService::ScanAllTemplates(const std::function<bool(BasePopup&)>& isT) {
    if (!engine::World::HasCurrent()) return nullptr;
    for (const auto& name : engine::World::Current().templates().Names())
        if (BasePopup* popup = BuildIfMakes(name, isT, true)) return popup;
    return nullptr;
}

BasePopup* PopupService::CreatePopup(engine::Canvas* canvas, const PopupTemplate* popupTemplate,
                                     const std::string& pathOrName, std::type_index type,
                                     const std::string& typeName,
                                     const std::function<bool(BasePopup&)>& isT) {
    BasePopup* popup = nullptr;
    if (popupTemplate) {
        popup = Build(*popupTemplate);
        if (popup && !isT(*popup)) {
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
    popup->transform().SetAsLastSibling();
    activePopups_.emplace_back(popup);
    return popup;
}

void PopupService::Forget(BasePopup* popup) {
    for (auto it = activePopups_.begin(); it != activePopups_.end(); ++it) {
        if (it->Peek() == popup) {
            activePopups_.erase(it);
            return;
        }
    }
}

bool PopupService::IsAnyVisible() const {
    for (const auto& popup : activePopups_)
        if (popup && popup->UIState() == UIState::IsVisible) return true;
    return false;
}

void PopupService::HideAll(OptionalFloat delay, OptionalFloat duration) {
    // The list stays as it is; a popup gone by now is passed over.
    auto popups = activePopups_;
    for (auto& popup : popups)
        if (popup) popup->Disappear(delay, duration);
}

void PopupService::CancelPopupSequence() {
    if (!cts_.IsCancellationRequested()) cts_.Cancel();
}

void PopupService::Dispose() {
    CancelPopupSequence();
}

void PopupService::TryStartConditionalPopupSequence(std::vector<std::type_index> filteredPopups,
                                                    int maxCount) {
    CancelPopupSequence();
    cts_ = core::CancellationTokenSource();
    std::vector<std::shared_ptr<PopupConditionBase>> rules;
    for (const auto& rule : settings_->PopupConditions) {
        if (!rule) continue;
        const bool wanted =
            filteredPopups.empty() || std::find(filteredPopups.begin(), filteredPopups.end(),
                                                std::type_index(typeid(*rule))) != filteredPopups.end();
        if (wanted) rules.push_back(rule);
    }
    auto task = RunSequence(weak_from_this(), std::move(rules), maxCount, cts_.Token());
    task.Forget();
}

core::Task<void> PopupService::RunSequence(std::weak_ptr<PopupService> weak,
                                           std::vector<std::shared_ptr<PopupConditionBase>> rules,
                                           int maxCount, core::CancellationToken token) {
    try {
        std::vector<std::shared_ptr<PopupConditionBase>> picked;
        int counted = 0;
        for (auto& rule : rules) {
            const bool canAppear = co_await rule->GetCondition();
            token.ThrowIfCancellationRequested();
            if (!canAppear) continue;
            if (rule->IsForced()) {
                picked.push_back(rule);
            } else if (counted < maxCount) {
                picked.push_back(rule);
                ++counted;
            }
        }
        if (auto self = weak.lock()) self->sequenceRunning_ = !picked.empty();
        for (auto& rule : picked) {
            auto self = weak.lock();
            if (!self) co_return;
            BasePopup* created = co_await self->Create<BasePopup>(nullptr, rule->GetPrefab(), "");
            if (!created) continue;
            engine::ObjectRef<BasePopup> popup(created);
            rule->Init(*created);
            created->Appear();
            self.reset();
            // The player closes each popup before the next one comes.
            auto closed = [popup] { return !popup || popup->UIState() == UIState::IsInvisible; };
            co_await core::Tasks::NextFrame(token);
            co_await core::Tasks::WaitUntil(closed, token);
        }
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::ErrorF("Conditional popup sequence failed: {}", e.what());
    }
    // A newer sequence owns the flag once it has started.
    if (auto self = weak.lock(); self && self->cts_.Token() == token) self->sequenceRunning_ = false;
}

} // namespace ui
