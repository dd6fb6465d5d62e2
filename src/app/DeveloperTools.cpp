/*
 * Builds the tester's overlay on one root object that outlives scene changes: a billing button, a
 * version label, the developer panel with its button, and the finger overlay. The framework's
 * popup handler is needed first, since the billing tester is one of its popups. The panel works on
 * a registry that joins fixed option sets with sets made from a scene's container. The scenario
 * hook goes through that same registry, so a script and a tester's touch reach the same options.
 */
#include "app/DeveloperTools.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "cloud/auth/IAuthenticationService.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "debug/BillingDebugPopup.h"
#include "debug/finger/DebugOptionsFingerController.h"
#include "debug/finger/FingerController.h"
#include "debug/finger/FingerOverlay.h"
#include "debug/framework/KorvelFrameworkDebugOptions.h"
#include "debug/game/DebugOptionsStandardSetupGameScene.h"
#include "debug/game/DebugOptionsStandardSetupMainScene.h"
#include "debug/options/DebugOptionRegistry.h"
#include "debug/options/SceneOptionSource.h"
#include "debug/panel/DeveloperPanel.h"
#include "debug/screenshots/FastlaneRepositioner.h"
#include "debug/version/RuntimeVersionHelper.h"
#include "debug/version/VersionDisplayManager.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scenario/EngineScenarioHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "foundation/save/SaveService.h"
#include "foundation/scenes/SceneService.h"
#include "level/LevelService.h"
#include "ui/framework/FrameworkPopupPresenter.h"
#include "ui/framework/KorvelPopupCanvas.h"

namespace app {

namespace {

std::shared_ptr<debug::DebugOptionRegistry> MakeRegistry(core::DiContainer& container,
                                                         engine::ObjectRef<framework::KorvelPopupHandler> popups) {
    // The framework, finger and screenshot options are added directly; the main and game scene
    // options come from sources tied to a scene name, because their services live in that scene's
    // container.
    auto registry = std::make_shared<debug::DebugOptionRegistry>();
    auto gateway = container.TryResolve<framework::IKorvelFrameworkGateway>();
    // Answers true only when the handler still exists and a popup was really made. The object
    // reference is asked at each press, so a handler destroyed meanwhile gives false.
    registry->Add(std::make_shared<debug::KorvelFrameworkDebugOptions>(gateway, [popups] {
        auto* handler = popups.Get();
        return handler && handler->Show<framework::debug::BillingDebugPopup>() != nullptr;
    }));
    registry->AddSource(debug::SceneOptionSource(kMainSceneName, [gateway](core::DiContainer& scene) {
        // The pointer hand keeps its settings in the main scene's save file.
        if (auto* finger = debug::FingerController::Instance()) {
            // The save service must be handed over before ApplySettings, which needs it to find
            // the stored settings.
            finger->Construct(scene.TryResolve<foundation::SaveService>());
            finger->ApplySettings();
        }
        return std::make_shared<debug::DebugOptionsStandardSetupMainScene>(
            scene.TryResolve<foundation::SaveService>(), scene.TryResolve<foundation::SceneService>(),
            scene.TryResolve<cloud::IAuthenticationService>(), gateway,
            scene.TryResolve<economy::CurrencyScriptable>(foundation::CurrencyID::GemID));
    }));
    registry->Add(std::make_shared<debug::DebugOptionsFingerController>());
    registry->Add(std::make_shared<debug::ScreenshotDebugOptions>());
    registry->AddSource(debug::SceneOptionSource(kGameSceneName, [](core::DiContainer& scene) {
        return std::make_shared<debug::DebugOptionsStandardSetupGameScene>(
            scene.TryResolve<foundation::GameService>(), scene.TryResolve<level::LevelService>(),
            scene.TryResolve<foundation::DataService>());
    }));
    return registry;
}

void MakeVersionLabel(engine::Transform& root) {
    // The path is set before the display component is added, so it is already in place when that
    // component starts.
    debug::RuntimeVersionHelper::SetResourcePath(PELLUM_BUILD_VERSION_FILE);
    auto& label = engine::MakeLabel("VersionLabel", root, "", {0, -935}, {1000, 40}, 26,
                                    engine::Color(1, 1, 1, 0.7f));
    // The label takes no touches, so it does not block the controls beneath it.
    label.setRaycastTarget(false);
    auto& display = label.gameObject().AddComponent<debug::VersionDisplayManager>();
    display.targetText = &label;
}

// The value as the option takes it, or none when the text does not read as one.
std::optional<bool> SetOption(debug::DebugOptionRegistry& registry, const debug::DebugOption& option,
                              const std::string& value) {
    // The result has two levels: none means the text could not be read as the option's kind, while
    // false means the registry was given a value and refused it. The hook below words its error by
    // that difference.
    const auto& category = option.category;
    const auto& name = option.name;
    switch (option.kind) {
    case debug::DebugOptionKind::Flag:
        // Only the exact lower-case words count; "True" or "1" is refused.
        if (value != "true" && value != "false") return std::nullopt;
        return registry.SetFlag(category, name, value == "true");
    case debug::DebugOptionKind::Text: return registry.SetText(category, name, value);
    case debug::DebugOptionKind::Number: {
        double number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must use up the whole text: "2.5" is taken, while "2.5x" stops before the x
        // and is refused, as are an empty text and a leading space or plus sign.
        if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        return registry.SetNumber(category, name, number);
    }
    case debug::DebugOptionKind::Integer:
    case debug::DebugOptionKind::Choice: {
        int number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // As above, but for whole numbers: "12" is taken, while "12.5" stops at the point and is
        // refused. A value too large for int sets the error and is refused too.
        if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
        return registry.SetInteger(category, name, number);
    }
    // A button takes no value, so it falls through to none.
    case debug::DebugOptionKind::Button: break;
    }
    return std::nullopt;
}

} // namespace

void AddDeveloperScenarioHooks(engine::scenario::EngineScenarioHost& host, debug::DeveloperPanel& panel) {
    // The hook can outlive the panel, so it keeps an object reference and checks it at each call.
    engine::ObjectRef<debug::DeveloperPanel> panelRef(&panel);
    // An empty answer means success and any other text is the error. Two arguments press a button,
    // three set a value: "dev-option A B" presses B in category A, and "dev-option A B true" sets
    // it if it is a flag.
    host.AddHook("dev-option", [panelRef](const std::vector<std::string>& args) -> std::string {
        if (args.size() < 2 || args.size() > 3) return "dev-option takes a category, an option and maybe a value";
        auto* registry = panelRef ? panelRef->registry() : nullptr;
        if (!registry) return "the developer panel is gone";
        // Looked up anew at each call, because the scene sources can change what the panel offers.
        const auto* option = registry->Find(args[0], args[1]);
        if (!option) return "the panel has no option " + args[0] + "/" + args[1] + " now";
        if (args.size() == 2) {
            // Without a value only a button can be used; a flag, for example, is not toggled by
            // leaving the value out.
            if (option->kind != debug::DebugOptionKind::Button) return args[1] + " is not a button";
            return registry->Press(args[0], args[1]) ? std::string() : registry->lastError();
        }
        const auto set = SetOption(*registry, *option, args[2]);
        if (!set) return "'" + args[2] + "' is no value for " + args[1];
        return *set ? std::string() : registry->lastError();
    });
}

debug::DeveloperPanel* InstallDeveloperTools(core::DiContainer& container, const DeveloperToolsSettings& settings) {
    auto presenter = container.Resolve<framework::FrameworkPopupPresenter>();
    auto* handler = presenter ? presenter->Handler() : nullptr;
    // Checked before anything is created, so a failed install leaves no half-built tools behind.
    if (!handler) {
        core::Log::Error("DeveloperTools: the framework popups are not there; no tools");
        return nullptr;
    }
    // Registered before the button and the panel option exist, since both show this popup through
    // the handler.
    handler->AddTemplate<framework::debug::BillingDebugPopup>(&framework::debug::BillingDebugPopup::BuildTemplate);
    engine::ObjectRef<framework::KorvelPopupHandler> popups(handler);

    auto& root = engine::GameObject::Create("DeveloperTools");
    // Keeps the tools over scene changes; the children made below live on with this root.
    engine::Object::DontDestroyOnLoad(root);
    // Under the framework's popups, over every game screen.
    root.AddComponent<engine::Canvas>().setSortingOrder(framework::KorvelPopupCanvasSortingOrder - 1);
    root.AddComponent<engine::CanvasScaler>();
    engine::MakeTextButton("Billing", root.transform(), "Billing", {-440, 900}, {180, 80},
                           engine::Color::FromBytes(0x8E, 0x44, 0xAD), 32)
        .onClick.Add([popups] {
            if (auto* h = popups.Get()) h->Show<framework::debug::BillingDebugPopup>();
        })
        .Forget(); // the button's own root, kept for the whole run
    MakeVersionLabel(root.transform());

    // The panel draws over the tools' own buttons.
    auto& panelObject = engine::GameObject::Create("Panel", &root.transform());
    auto& panel = panelObject.AddComponent<debug::DeveloperPanel>();
    engine::StretchToParent(panel.rectTransform());
    // The registry is set before the panel can be opened at the end of this function, so a panel
    // open from the start already has its options.
    panel.SetRegistry(MakeRegistry(container, popups));
    engine::ObjectRef<debug::DeveloperPanel> panelRef(panel);
    engine::MakeTextButton("PanelButton", root.transform(), "Panel", {-250, 900}, {180, 80},
                           engine::Color::FromBytes(0x2C, 0x3E, 0x50), 32)
        .onClick.Add([panelRef] {
            if (auto* p = panelRef.Get()) p->Toggle();
        })
        .Forget();
    // The Panel button was created after the panel object and would draw over it, so the panel is
    // moved behind its siblings in order, which puts it on top.
    panelObject.transform().SetAsLastSibling();
    // Over the popups too, so that a recording shows the touches on them.
    debug::BuildFingerOverlay(root.transform(), framework::KorvelPopupCanvasSortingOrder + 10);
    if (settings.openPanel) panel.SetOpen(true);
    core::Log::Info("DeveloperTools: the billing tester is under the Billing button, the developer panel under "
                    "Panel (or Tab)");
    return &panel;
}

} // namespace app
