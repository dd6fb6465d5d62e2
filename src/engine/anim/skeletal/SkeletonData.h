#pragma once
// What the skeletal stand-in knows of a rig: its animations (each a duration and the user events
// keyed at times in it) and its skin names ("default" always exists). No bones or images: the
// stand-in plays timing and events, which is all the game reads of its skeletal animations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::skeletal {

struct SkeletonEvent {
    SkeletonEvent() = default;
    SkeletonEvent(std::string eventName, float at) : name(std::move(eventName)), time(at) {}

    std::string name;
    float time = 0; // seconds into its animation
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<SkeletonEvent> events; // in time order
};

class SkeletonData {
public:
    explicit SkeletonData(std::string name = {});
    static std::shared_ptr<SkeletonData> Create(std::string name = {}) {
        return std::make_shared<SkeletonData>(std::move(name));
    }

    const std::string& name() const { return name_; }

    // Adds or replaces an animation; events are put in time order.
    Animation& AddAnimation(std::string name, float duration, std::vector<SkeletonEvent> events = {});
    const Animation* FindAnimation(std::string_view name) const;
    const std::vector<Animation>& animations() const { return animations_; }

    void AddSkin(std::string name);
    bool HasSkin(std::string_view name) const;
    const std::vector<std::string>& skins() const { return skins_; }

private:
    std::string name_;
    std::vector<Animation> animations_;
    std::vector<std::string> skins_{"default"};
};

} // namespace engine::skeletal
