#pragma once
// The trophy list: month by month, newest first, which of the month's three trophies the player has
// claimed, each drawn with that month's badge art. The current month is always listed.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
}
namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace ui {
class DefaultButton;
}

namespace screens {

class BadgeContainerScriptable;

struct TrophyPopupCellData {
    std::vector<bool> rowData; // bit i: trophy i claimed (32 entries)
    int year = 0;
    int month = 1;
};

// One month of the list.
class TrophyPopupCellView : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::Text> monthText;
    std::vector<engine::ObjectRef<engine::GameObject>> trophyActive;   // one per trophy
    std::vector<engine::ObjectRef<engine::GameObject>> trophyInactive; // one per trophy

    void Construct(core::Optional<BadgeContainerScriptable> badgeContainer,
                   core::Optional<foundation::LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;
    void SetData(const std::vector<bool>& rowData, int year, int month);

private:
    std::shared_ptr<BadgeContainerScriptable> badgeContainer;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    bool injected_ = false;
};

// The rows of the list, built from the profile's trophy masks.
class TrophyPopupScroller : public engine::Component, public core::IInjectable {
public:
    static constexpr float kRowSize = 406;

    engine::TemplateBuilder rowTemplate; // a row with a TrophyPopupCellView on its root
    engine::ObjectRef<engine::ScrollRect> listView;
    engine::ObjectRef<engine::RectTransform> content;

    void Construct(core::Optional<cloud::IUserController> userController);
    void InjectFrom(core::DiContainer& container) override;

    void GenerateRows();
    void CreateData();
    void ReloadData();
    void ClearData();
    const TrophyPopupCellData* GetData(int index) const;
    int NumberOfRows() const { return static_cast<int>(_data.size()); }
    float ScrollPosition() const;

private:
    std::vector<TrophyPopupCellData> _data;
    std::vector<engine::ObjectRef<engine::GameObject>> rows_;
    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<cloud::IUserController> userController_;
    bool injected_ = false;
};

class TrophyPopup : public ui::BasePopup {
public:
    engine::ObjectRef<engine::Text> titleText;
    engine::ObjectRef<TrophyPopupScroller> scroller;
    engine::ObjectRef<ui::DefaultButton> closeButton;

    void SetTitleText(const std::string& text);
    void OnCloseButtonClicked();

protected:
    void Initialize() override;
    void PreAppear() override;

private:
};

} // namespace screens
