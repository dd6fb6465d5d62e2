#pragma once
// The avatar catalogue as a popup: one cell per avatar, in catalogue order, in rows of four.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace economy {

class AvatarUIItem;
class IAvatarService;

class AvatarPopup : public ui::BasePopup {
public:
    static constexpr const char* ItemTemplate = "AvatarUIItem";
    static constexpr int kColumns = 4;
    static constexpr float kCellSize = 200;

    // The registered template of a cell.
    std::string avatarUIItem = ItemTemplate;
    engine::ObjectRef<engine::Transform> avatarsParent;

    void Construct(std::shared_ptr<IAvatarService> avatarService, std::shared_ptr<core::DiContainer> container);

    const std::vector<engine::ObjectRef<AvatarUIItem>>& Items() const { return items_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;

private:
    std::shared_ptr<IAvatarService> avatarService_;
    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<engine::Sprite> priceIcon_;
    std::vector<engine::ObjectRef<AvatarUIItem>> items_;
};

// Registers the templates "Popups/AvatarPopup" and "AvatarUIItem" in the running world unless
// something registered them already.
void EnsureAvatarTemplates();

} // namespace economy
