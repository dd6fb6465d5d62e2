#pragma once
// A chest's view: its picture with a progress bar. Below the chest's unlock level it hides itself;
// while filling it shows the progress and a tap explains the chest (its tutorial popup); once ready
// it pulses and a tap opens the chest popup.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace cloud {
class IUserController;
}
namespace engine {
class GameObject;
}
namespace economy {
class ChestDataBase;
class ChestService;
class LevelChestData;
class StarChestData;
} // namespace economy
namespace ui {
class DefaultButton;
class PopupService;
} // namespace ui

namespace store {

class ChestProgressBar;

template <typename T> class IChestView {
public:
    virtual ~IChestView() = default;
    virtual std::shared_ptr<T> ChestDataBase() const = 0;
};

// What both views share; State is 0 while filling and 1 when ready.
class ChestViewCommon : public engine::Component, public core::IInjectable {
public:
    static constexpr float kPulseScale = 1.05f;
    static constexpr float kPulseSeconds = 0.45f;

    // Set by the template.
    engine::ObjectRef<ChestProgressBar> progressBar;
    engine::ObjectRef<engine::GameObject> readyVisual; // shown while ready (optional)

    void Construct(core::Optional<economy::ChestService> chestService, core::Optional<ui::PopupService> popupService,
                   core::Optional<cloud::IUserController> userController);
    void InjectFrom(core::DiContainer& container) override;

    void OpenPopup();
    void UpdateView(double currency, bool isInstant);
    int State() const { return state_; }

protected:
    virtual std::shared_ptr<economy::ChestDataBase> Definition() const = 0;
    virtual void FindDefinition() = 0;
    virtual core::Task<void> OpenChestPopup() = 0;
    virtual core::Task<void> OpenTutorialPopup() = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    std::shared_ptr<economy::ChestService> chestService_;
    std::shared_ptr<ui::PopupService> _popupService;
    std::shared_ptr<cloud::IUserController> _userController;

private:
    ui::DefaultButton* Button();
    void Subscribe();

    engine::ObjectRef<ui::DefaultButton> _buttonController;
    engine::Tween pulse_;
    int state_ = 0;
    bool started_ = false;
};

template <typename T> class ChestViewBase : public ChestViewCommon, public IChestView<T> {
public:
    std::shared_ptr<T> ChestDataBase() const override { return _chestDataBase; }

protected:
    std::shared_ptr<economy::ChestDataBase> Definition() const override;
    void FindDefinition() override;

    std::shared_ptr<T> _chestDataBase;
};

class LevelChestView final : public ChestViewBase<economy::LevelChestData> {
protected:
    core::Task<void> OpenChestPopup() override;
    core::Task<void> OpenTutorialPopup() override;
};

class StarChestView final : public ChestViewBase<economy::StarChestData> {
protected:
    core::Task<void> OpenChestPopup() override;
    core::Task<void> OpenTutorialPopup() override;
};

} // namespace store
