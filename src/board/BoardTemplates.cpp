/*
 * Builds the board's objects in code: the backdrop, the scrolling root, the parents for rows and
 * pooled cells, and the templates that make a row or a cell on demand. BuildBoardObjects runs once
 * per board and hands back a BoardScene whose two template functions call MakeBoardRow and
 * MakeBoardCell later. Cells share two sprites, one filled and one outlined, and show a state
 * through one child object per status.
 */
#include "board/BoardTemplates.h"

#include <memory>

#include "board/BoardBackdrop.h"
#include "board/BoardRow.h"
#include "board/BoardScene.h"
#include "board/BoardScrollController.h"
#include "board/BoardTile.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/text/TextMesh.h"

namespace board {

namespace {

// The cell art is made at the pixel size the reference screen shows it (192 pixels per world unit).
constexpr int kCellPixels = 150;
// Makes a sprite of kCellPixels come out exactly kBoardCellSize world units wide.
constexpr float kPixelsPerUnit = kCellPixels / kBoardCellSize;
constexpr float kCornerRadius = 16;
constexpr float kOutlineThickness = 6;
constexpr float kLetterFontSize = 4.6f;
constexpr float kBackgroundSize = 40.0f;
// In front of a camera at the origin, well past its near plane.
constexpr float kBoardDepth = 10.0f;

// Created on first use and kept for the rest of the program, so all cells draw from one texture
// instead of each making its own.
const std::shared_ptr<engine::Sprite>& FillSprite() {
    static const auto sprite = engine::Sprite::Create(
        engine::ShapeSprites::RoundedRectTexture(kCellPixels, kCellPixels, kCornerRadius),
        engine::Rect(0, 0, kCellPixels, kCellPixels), {0.5f, 0.5f}, kPixelsPerUnit);
    return sprite;
}

const std::shared_ptr<engine::Sprite>& OutlineSprite() {
    static const auto sprite =
        engine::Sprite::Create(engine::ShapeSprites::RoundedRectOutlineTexture(
                                   kCellPixels, kCellPixels, kCornerRadius, kOutlineThickness),
                               engine::Rect(0, 0, kCellPixels, kCellPixels), {0.5f, 0.5f}, kPixelsPerUnit);
    return sprite;
}

// Names the child object that holds a status's image; a value outside the enum gets the plain
// fallback.
const char* StatusName(TileStatus s) {
    switch (s) {
    case TileStatus::None:
        return "None";
    case TileStatus::Wrong:
        return "Wrong";
    case TileStatus::Correct:
        return "Correct";
    case TileStatus::WrongPlace:
        return "WrongPlace";
    case TileStatus::CurrentRow:
        return "CurrentRow";
    case TileStatus::Selected:
        return "Selected";
    }
    return "Status";
}

} // namespace

BoardTile& MakeBoardCell(engine::Transform& parent) {
    auto& object = engine::GameObject::Create("BoardTile", &parent);
    auto& background = object.AddComponent<engine::SpriteRenderer>();
    background.setSprite(FillSprite());
    // The cell's own background starts fully transparent, so at first only the status image and
    // the letter can show.
    background.setColor(engine::Color::clear());
    auto& tile = object.AddComponent<BoardTile>();
    tile.sprite = &background;

    // A status missing from this list would get no image in tileStatusDetails.
    for (auto status : {TileStatus::None, TileStatus::Wrong, TileStatus::Correct, TileStatus::WrongPlace,
                        TileStatus::CurrentRow, TileStatus::Selected}) {
        auto& image = engine::GameObject::Create(StatusName(status), object);
        auto& renderer = image.AddComponent<engine::SpriteRenderer>();
        // Scored states are solid tiles; empty, typed and selected cells are outlines.
        const bool filled =
            status == TileStatus::Wrong || status == TileStatus::Correct || status == TileStatus::WrongPlace;
        renderer.setSprite(filled ? FillSprite() : OutlineSprite());
        // The status image draws at order 1 and the letter at 2, so a solid tile never covers its
        // letter.
        renderer.setSortingOrder(1);
        // The images start hidden, and the status set at the end of this function is applied once
        // they are all listed.
        image.SetActive(false);
        tile.tileStatusDetails.push_back({status, engine::ObjectRef<engine::GameObject>(image)});
    }

    auto& letter = engine::GameObject::Create("Letter", object);
    auto& text = letter.AddComponent<engine::TextMesh>();
    text.setFontSize(kLetterFontSize);
    text.setFontStyle(engine::FontStyle::Bold);
    text.setAlignment(engine::TextAlignment::Center);
    // The text box has the size of the cell, so centred text lands in the middle of the tile.
    text.setRectSize({kBoardCellSize, kBoardCellSize});
    text.setSortingOrder(2);
    tile.text = &text;
    // Has to come after the status images and the text are attached, because it works on the
    // finished cell.
    tile.SetTileStatus(TileStatus::None);
    return tile;
}

BoardRow& MakeBoardRow(engine::Transform& parent) {
    auto& object = engine::GameObject::Create("BoardRow", &parent);
    return object.AddComponent<BoardRow>();
}

// Puts everything under root and returns the scene data; poolHolder is an output, set to the
// parent meant for pooled cells. restY is the height at which the board rests.
std::shared_ptr<BoardScene> BuildBoardObjects(engine::GameObject& root, float restY,
                                              engine::Transform*& poolHolder) {
    auto scene = std::make_shared<BoardScene>();

    auto& backdrop = engine::GameObject::Create("BoardBackground", root);
    backdrop.transform().setPosition({0, 0, kBoardDepth});
    auto& backdropRenderer = backdrop.AddComponent<engine::SpriteRenderer>();
    backdropRenderer.setSprite(engine::ShapeSprites::WhiteSquare());
    // In this mode the size set below decides how large the square is drawn, without scaling the
    // object.
    backdropRenderer.setDrawMode(engine::SpriteDrawMode::Sliced);
    // Large enough for any screen until it takes the camera's view, before the first frame is drawn.
    backdropRenderer.setSize({kBackgroundSize, kBackgroundSize});
    // Well below the cells' orders of 1 and 2, so the backdrop stays behind them at the same
    // depth.
    backdropRenderer.setSortingOrder(-10);
    backdrop.AddComponent<BoardBackdrop>().Fit();
    scene->background = &backdropRenderer;

    auto& boardRoot = engine::GameObject::Create("Board", root);
    boardRoot.transform().setPosition({0, restY, kBoardDepth});
    auto& scroller = boardRoot.AddComponent<BoardScrollController>();
    // Equal borders pin the board at its resting height; it gains room to scroll only when
    // SetBorder raises the upper one for more than six rows.
    scroller.SetMaxBorder(restY);
    scroller.SetMinBorder(restY);
    scene->scroller = &scroller;

    // Rows and pool both hang under the board root, so they move with it when it scrolls.
    auto& rows = engine::GameObject::Create("Rows", boardRoot);
    scene->rowsParent = &rows.transform();
    auto& pool = engine::GameObject::Create("TilePool", boardRoot);
    poolHolder = &pool.transform();

    // The templates capture nothing, so they stay valid after this function returns, and the
    // caller chooses the parent on each call.
    scene->rowTemplate = [](engine::Transform& parent) -> BoardRow& { return MakeBoardRow(parent); };
    scene->cellTemplate = [](engine::Transform& parent) -> BoardTile& { return MakeBoardCell(parent); };
    return scene;
}

} // namespace board
