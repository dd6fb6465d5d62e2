#pragma once
// The tutorial overlays' templates, drawn in code: a fingertip hand with its shadow inside the hand
// container, a dark text bubble, the hold circle and the figure-eight clip. TutorialService knows all
// six by default; a screen may also build one as a child of its own.
#include <vector>

#include "engine/scene/GameObject.h"
#include "ui/tutorial/BaseHandTutorial.h"

namespace ui {

void BuildSlideHandTutorial(engine::GameObject& root);
void BuildEightSlideHandTutorial(engine::GameObject& root);
void BuildTapHandTutorial(engine::GameObject& root);
void BuildTapAndHoldHandTutorial(engine::GameObject& root);
void BuildHeaderTextTutorial(engine::GameObject& root);
void BuildTextTutorial(engine::GameObject& root);

std::vector<HandTutorialTemplate> StandardHandTutorialPrefabs();

namespace detail {
// The hand overlay's parts on `root`, with the overlay T (a hand tutorial) on it.
template <typename T> T& BuildHandTutorial(engine::GameObject& root);
void BuildHandParts(engine::GameObject& root, BaseHandTutorial& tutorial);
} // namespace detail

template <typename T> T& detail::BuildHandTutorial(engine::GameObject& root) {
    auto& tutorial = root.AddComponent<T>();
    BuildHandParts(root, tutorial);
    return tutorial;
}

} // namespace ui
