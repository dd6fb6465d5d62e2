/*
 * Builds and searches a rig's animations and skin names by linear lookup, keeping each name unique
 * in its list.
 */
#include "engine/anim/skeletal/SkeletonData.h"

#include <algorithm>

namespace engine::skeletal {

SkeletonData::SkeletonData(std::string name) : name_(std::move(name)) {}

Animation& SkeletonData::AddAnimation(std::string name, float duration, std::vector<SkeletonEvent> events) {
    // Stable, so events keyed at the same time keep the order they were given in.
    std::stable_sort(events.begin(), events.end(),
                     [](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    Animation animation{std::move(name), std::max(duration, 0.0f), std::move(events)};
    for (auto& a : animations_)
        if (a.name == animation.name) return a = std::move(animation);
    // Growing the vector can move its elements, so references and pointers handed out earlier may
    // dangle after an add.
    animations_.push_back(std::move(animation));
    return animations_.back();
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

void SkeletonData::AddSkin(std::string name) {
    if (!HasSkin(name)) skins_.push_back(std::move(name));
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

} // namespace engine::skeletal
