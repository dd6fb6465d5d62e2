#pragma once
// The level screen's star parts: the star buttons' builder, the small star chest at the right edge
// and the canvas layer the stars fly on, handed to the scene's star handler.
#include <memory>

namespace core {
class DiContainer;
}
namespace engine {
class Transform;
}

namespace store {

class StarChestInGameTarget;
class StarChestSubBoardButton;
class StarFlowHandler;

// A star button under `holder`, its pivot scaled down, with a piece set for 1 to 6 pieces.
StarChestSubBoardButton& MakeStarChestSubBoardButton(engine::Transform& holder, StarFlowHandler* flow);
StarChestInGameTarget& MakeStarChestInGameTarget(engine::Transform& canvas, core::DiContainer& container);
StarFlowHandler& MakeStarFlowHandler(engine::Transform& canvas, std::shared_ptr<core::DiContainer> container);

// Builds the parts on the level canvas and gives them to the container's star handler (when bound).
void BuildStarChestParts(engine::Transform& canvas, std::shared_ptr<core::DiContainer> container);

} // namespace store
