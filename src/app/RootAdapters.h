/*
 * Each adapter is handed its service through the constructor, keeps it in a member and offers it
 * to callers through one interface, so those callers depend on the port alone. In the classes that
 * have an `Inject` alias, the alias names the constructor's parameters in the same order, and the
 * two have to change together. The services are held by shared ownership, which keeps them alive
 * as long as the adapter; the loading panel belongs to its scene and is held by a reference that
 * does not own it.
 */
#pragma once
// The small adapters that put the game's real services behind the narrow ports their users declare.
#include <memory>

#include "cloud/IPlayerFlags.h"
#include "cloud/IUserController.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GamePorts.h"
#include "foundation/scenes/ISceneLoadingPanel.h"
#include "level/LevelService.h"
#include "ui/menus/MenuService.h"
#include "ui/panels/LoadingPanel.h"
#include "ui/popups/PopupService.h"
#include "ui/popups/SettingsPopupPorts.h"

namespace foundation {

// The main scene's loading panel; a destroyed panel reads as invisible and ignores requests.
class LoadingPanelAdapter final : public ISceneLoadingPanel {
public:
    // There is no `Inject` alias here: the panel is a scene object, so the code that builds the
    // adapter passes it in directly.
    explicit LoadingPanelAdapter(ui::LoadingPanel* panel);
    LoadingPanelState State() const override;
    void Appear() override;
    void Disappear() override;

private:
    // Not a raw pointer, because the adapter can outlive the scene that owns the panel, and a
    // plain pointer would then dangle.
    engine::ObjectRef<ui::LoadingPanel> panel_;
};

// Keeps no copy of a flag: the data service is its only state.
class DataServicePlayerFlags final : public cloud::IPlayerFlags {
public:
    using Inject = core::Deps<DataService>;
    explicit DataServicePlayerFlags(std::shared_ptr<DataService> data) : data_(std::move(data)) {}
    bool IsNewUser() const override;
    void SetIsNewUser(bool value) override;
    std::int32_t FailStreak() const override;
    void SetFailStreak(std::int32_t value) override;
    std::string LocalUserID() const override;
    void SetLocalUserID(const std::string& value) override;
    bool LocalUserIDCreated() const override;
    void SetLocalUserIDCreated(bool value) override;

private:
    std::shared_ptr<DataService> data_;
};

// Reaches the new-user flag through the user controller, whereas DataServicePlayerFlags offers a
// flag of the same name on top of the data service.
class GamePlayerAdapter final : public IGamePlayer {
public:
    using Inject = core::Deps<cloud::IUserController>;
    explicit GamePlayerAdapter(std::shared_ptr<cloud::IUserController> users) : users_(std::move(users)) {}
    bool IsNewUser() const override;
    void SetIsNewUser(bool value) override;
    std::int32_t CurrentLevelIndex() const override;

private:
    std::shared_ptr<cloud::IUserController> users_;
};

class GameMenusAdapter final : public IGameMenus {
public:
    using Inject = core::Deps<ui::MenuService>;
    explicit GameMenusAdapter(std::shared_ptr<ui::MenuService> menus) : menus_(std::move(menus)) {}
    void ShowHomeMenu() override;
    // An empty duration is a different request from a duration of zero, so pass the optional on as
    // it is.
    void HideHomeMenu(std::optional<float> duration) override;

private:
    std::shared_ptr<ui::MenuService> menus_;
};

// The settings popup's view of the level and of the popups of the later screens.
class SettingsPopupAdapter final : public ui::ISettingsPopupPorts {
public:
    using Inject = core::Deps<level::LevelService, ui::PopupService>;
    SettingsPopupAdapter(std::shared_ptr<level::LevelService> levels, std::shared_ptr<ui::PopupService> popups)
        : levels_(std::move(levels)), popups_(std::move(popups)) {}
    void QuitCurrentLevel() override;
    void ShowTutorialPopup() override;
    void ShowEraseDataConfirmationPopup() override;

private:
    std::shared_ptr<level::LevelService> levels_;
    std::shared_ptr<ui::PopupService> popups_;
};

class GamePopupsAdapter final : public IGamePopups {
public:
    using Inject = core::Deps<ui::PopupService>;
    explicit GamePopupsAdapter(std::shared_ptr<ui::PopupService> popups) : popups_(std::move(popups)) {}
    void ShowTutorialPopup() override;

private:
    std::shared_ptr<ui::PopupService> popups_;
};

class GameConfigAdapter final : public IGameConfig {
public:
    using Inject = core::Deps<core::Optional<StandardSetupConfigs>>;
    // The dependency is marked Optional in `Inject`, so `configs` may be null and has to be tested
    // before it is read.
    explicit GameConfigAdapter(std::shared_ptr<StandardSetupConfigs> configs)
        : configs_(std::move(configs)) {}
    bool IsDirectGameplay() const override;

private:
    std::shared_ptr<StandardSetupConfigs> configs_;
};

class GameLevelsAdapter final : public IGameLevels {
public:
    using Inject = core::Deps<level::LevelService>;
    explicit GameLevelsAdapter(std::shared_ptr<level::LevelService> levels) : levels_(std::move(levels)) {}
    // Empty is a valid answer, so callers must handle having no level type.
    std::optional<level::LevelType> CurrentLevelType() const override;
    // The load is asynchronous: the call returning does not mean that the level is ready, only the
    // finished task does.
    core::Task<void> LoadCurrentLevel() override;

private:
    std::shared_ptr<level::LevelService> levels_;
};

} // namespace foundation
