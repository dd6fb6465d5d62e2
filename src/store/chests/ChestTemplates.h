#pragma once
// The chest screens drawn in code: the chest popup and the two tutorial popups (registered in the
// running world as "Popups/" and the type's name, where the popup service looks for them), the
// progress bar, and the two chest views for the home screen.
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace store {

class ChestProgressBar;
class LevelChestView;
class StarChestView;

// Registers the ones nothing registered yet.
void EnsureChestPopupTemplates();

ChestProgressBar& MakeChestProgressBar(engine::Transform& parent, const std::string& name, engine::Vector2 position,
                                       engine::Vector2 size);
// A tappable chest with its bar under it ("LevelChestView", "StarChestView").
LevelChestView& MakeLevelChestView(engine::Transform& parent, engine::Vector2 position);
StarChestView& MakeStarChestView(engine::Transform& parent, engine::Vector2 position);

} // namespace store
