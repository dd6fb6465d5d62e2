#pragma once
// Swaps an image's sprite by fading a copy with the new sprite in over it.
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace foundation {

// A placeholder copy of the image (without children) is put on top of it with `targetSprite`,
// faded in while the image fades out over `duration` seconds with the default easing. On completion
// the image shows `targetSprite` at full alpha and the placeholder is destroyed. The tween is
// returned for chaining or stopping; a stopped tween leaves the placeholder where it is.
engine::Tween CrossFadeSprite(engine::Image& image, std::shared_ptr<engine::Sprite> targetSprite,
                              float duration);

} // namespace foundation
