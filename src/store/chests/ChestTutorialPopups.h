#pragma once
// The popups that explain a chest and repeat its progress. Building one marks its chest's tutorial
// as shown in the player data, which the chest tutorial rules read.
#include <memory>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace economy {
class ChestDataBase;
class ChestService;
} // namespace economy
namespace foundation {
class DataService;
}
namespace ui {
class DefaultButton;
}

namespace store {

class ChestProgressBar;

class ChestTutorialPopup : public ui::BasePopup {
public:
    engine::ObjectRef<ChestProgressBar> chestProgressBar;
    engine::ObjectRef<ui::DefaultButton> closeButton;

    void Construct(core::Optional<economy::ChestService> chestService,
                   core::Optional<foundation::DataService> dataService);

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    virtual std::shared_ptr<economy::ChestDataBase> FindDefinition() const = 0;
    virtual void MarkShown(foundation::DataService& dataService) const = 0;

    std::shared_ptr<economy::ChestService> chestService_;
    std::shared_ptr<foundation::DataService> _dataService;
};

class LevelChestTutorialPopup final : public ChestTutorialPopup {
protected:
    std::shared_ptr<economy::ChestDataBase> FindDefinition() const override;
    void MarkShown(foundation::DataService& dataService) const override;
};

class StarChestTutorialPopup final : public ChestTutorialPopup {
protected:
    std::shared_ptr<economy::ChestDataBase> FindDefinition() const override;
    void MarkShown(foundation::DataService& dataService) const override;
};

} // namespace store
