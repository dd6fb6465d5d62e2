/*
 * Assembles the star chest's parts for a level: the chest at the screen's edge, the flow handler
 * and a factory for star buttons. BuildStarChestParts is the entry point and hands the factory and
 * the chest to the StarChestSubBoardHandler resolved from the container. The handler can then make
 * buttons long after this code has returned. As in the other chest builders, references between
 * parts are set on the components right after they are created.
 */
#include "store/chests/StarChestScene.h"

#include "core/di/DiContainer.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "economy/chests/ChestService.h"
#include "economy/flow/KorvelPiecePool.h"
#include "store/chests/ChestArt.h"
#include "store/chests/ChestProgressBar.h"
#include "store/chests/ChestTemplates.h"
#include "store/chests/StarChestInGameTarget.h"
#include "store/chests/StarChestSubBoardButton.h"
#include "store/chests/StarChestSubBoardHandler.h"
#include "store/chests/StarFlowHandler.h"

namespace store {

namespace {
// The largest piece count for which a button gets a set of sprites; the loop below starts at 1.
constexpr int kMostPieces = 6;
// The chest waits just past the right edge of the screen and slides in this far.
constexpr float kChestSlide = -250;
} // namespace

StarChestSubBoardButton& MakeStarChestSubBoardButton(engine::Transform& holder, StarFlowHandler* flow) {
    auto& rect = engine::MakeUiElement("StarChestSubBoardButton", holder, {0, 0}, {100, 100});
    auto& button = rect.gameObject().AddComponent<StarChestSubBoardButton>();
    auto& pivot = engine::StretchToParent(engine::MakeUiElement("Pivot", rect, {0, 0}, {0, 0}));
    // The whole button hangs under this pivot, so zero scale hides the star until something scales
    // the pivot up.
    pivot.setLocalScale({0, 0, 1});
    // The star sits in the cell's top right corner, over the letter's place.
    auto& visual = engine::MakeUiElement("Visual", pivot, {0, 0}, {0, 0});
    visual.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    visual.setAnchoredPosition({0, 0});
    visual.setSizeDelta({96, 96});
    auto& image = visual.gameObject().AddComponent<engine::Image>();
    image.setRaycastTarget(false);
    button.pivot = &pivot;
    button.visual = &visual;
    button.image = &image;
    // The set for n pieces lies at index n - 1 and has n entries, one for each count of pieces
    // already gone. For 3 pieces that is index 2, with StarSprite(0, 3), StarSprite(1, 3) and
    // StarSprite(2, 3), each paired with the same loose piece sprite.
    for (int pieces = 1; pieces <= kMostPieces; ++pieces) {
        DropPieceDetails set;
        for (int gone = 0; gone < pieces; ++gone) set.pieceSprites.push_back({StarSprite(gone, pieces), StarPieceSprite()});
        button.dropPieceDetails.push_back(std::move(set));
    }
    button.Construct(flow);
    return button;
}

StarChestInGameTarget& MakeStarChestInGameTarget(engine::Transform& canvas, core::DiContainer& container) {
    auto& holder = engine::MakeUiElement("StarChestInGameTarget", canvas, {0, 0}, {240, 240});
    // Anchored to the canvas's top right corner with the pivot on its own left edge, the holder
    // begins exactly where the canvas ends and lies 360 units below the top.
    holder.SetAnchors({1, 1}, {1, 1});
    holder.setPivot({0, 1});
    holder.setAnchoredPosition({0, -360});
    auto& target = holder.gameObject().AddComponent<StarChestInGameTarget>();
    // The landing mark and the chest are siblings, so the mark's anchored x can be used directly
    // as the chest's goal: it slides from 0 to -250 and later back to 0.
    auto& landing = engine::MakeUiElement("Target", holder, {kChestSlide, 0}, {10, 10});
    auto& chest = engine::MakeUiElement("Chest", holder, {0, 0}, {220, 230});
    auto& back = chest.gameObject().AddComponent<engine::Image>();
    back.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 30));
    back.setType(engine::Image::Type::Sliced);
    back.setColor(engine::Color(0.16f, 0.12f, 0.28f, 0.92f));
    back.setRaycastTarget(false);
    auto& icon = engine::MakeUiElement("Icon", chest, {0, 25}, {170, 170});
    auto& iconImage = icon.gameObject().AddComponent<engine::Image>();
    iconImage.setSprite(ChestIconSprite("star"));
    iconImage.setRaycastTarget(false);
    target.progressBar = &MakeChestProgressBar(chest, "ProgressBar", {0, -85}, {190, 44});
    target.target = &landing;
    target.chest = &chest;
    // Injection supplies the chest data that Start needs for the bar; the references above are
    // already in place by then.
    container.Inject(target);
    return target;
}

StarFlowHandler& MakeStarFlowHandler(engine::Transform& canvas, std::shared_ptr<core::DiContainer> container) {
    auto& rect = engine::StretchToParent(engine::MakeUiElement("StarFlow", canvas, {0, 0}, {0, 0}));
    auto& flow = rect.gameObject().AddComponent<StarFlowHandler>();
    flow.Construct(container);
    return flow;
}

void BuildStarChestParts(engine::Transform& canvas, std::shared_ptr<core::DiContainer> container) {
    // A container without the handler's binding means there is no star chest here, so nothing is
    // built. The null test has to stand first because the second test uses the container.
    if (!container || !container->HasBinding<StarChestSubBoardHandler>()) return;
    auto& target = MakeStarChestInGameTarget(canvas, *container);
    auto& flow = MakeStarFlowHandler(canvas, container);
    auto& holder = engine::MakeUiElement("StarButtons", canvas, {0, 0}, {0, 0});
    // New buttons are created under this inactive holder, so they don't show while they are
    // parented to it.
    holder.gameObject().SetActive(false);
    // The factory outlives this function, so it captures object references by value rather than
    // the local names.
    engine::ObjectRef<engine::Transform> holderRef(&holder);
    engine::ObjectRef<StarFlowHandler> flowRef(&flow);
    auto handler = container->Resolve<StarChestSubBoardHandler>();
    handler->SetSceneParts(
        [holderRef, flowRef]() -> StarChestSubBoardButton* {
            // Once the holder is gone the factory returns null, which its caller has to expect.
            if (!holderRef) return nullptr;
            auto& button = MakeStarChestSubBoardButton(*holderRef.Get(), flowRef.Get());
            return &button;
        },
        &target);
}

} // namespace store
