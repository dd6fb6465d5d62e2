#pragma once
// A skeletal animation on a world object. Draws nothing: the stand-in keeps timing, skins and events.
#include "engine/anim/skeletal/SkeletonHost.h"
#include "engine/scene/Component.h"

namespace engine::skeletal {

class SkeletonAnimation : public SkeletonHost<Component> {};

} // namespace engine::skeletal
