#pragma once
// Makes the level's keyboard visible. Call it from the level scene, once, with the scene's container
// (it resolves the scene's KeyboardHandler) and a parent on a canvas whose reference width is 1080
// pixels. The keyboard is anchored to the bottom edge of `parent`, spans its width and is as tall as
// its rows need (the returned element's sizeDelta.y). Keys are buttons named after their letter
// (EnterKey, DeleteKey, HintKey for the others): letters send TextButtonClickSignal with the
// upper-case letter, delete DeleteButtonClickSignal, enter EnterButtonClickSignal with its state. The
// computer's letters, Enter and Backspace press the same buttons (PhysicalKeyboardInput).
namespace core {
class DiContainer;
}
namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace board {

engine::RectTransform& BuildKeyboard(engine::Transform& parent, core::DiContainer& container);

} // namespace board
