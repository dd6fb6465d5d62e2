#pragma once
// Runs the tweens of one frame loop. It is made on first use for the running loop and hooks itself into
// the loop's update stage; when the loop goes away the manager goes with it, ending its tweens without
// callbacks, so a test that makes a fresh loop starts with no tweens.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class FrameLoop;

namespace detail {

class TweenManager {
public:
    // After the components' updates, so that tweens started there begin from the values they set.
    static constexpr int kUpdateOrder = 100;

    // The manager of the running loop (made now if needed). Throws when no loop is running.
    static TweenManager& ForCurrentLoop();

    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Takes a new top-level tween; it first advances in the next frame's update.
    void Add(std::shared_ptr<TweenCore> tween);
    void Reserve(std::size_t count) { tweens_.reserve(count); }

    // Runs `fn` on every live top-level tween whose id or target is `id`; returns how many matched.
    int ForEachMatching(const TweenId& id, const std::function<void(TweenCore&)>& fn);
    int ActiveCount() const;
    int PlayingCount() const;

    std::mt19937& random() { return random_; }

private:
    explicit TweenManager(FrameLoop& loop);
    void Update();
    void Compact();

    FrameLoop& loop_;
    std::vector<std::shared_ptr<TweenCore>> tweens_; // creation order
    int updating_ = 0;
    std::mt19937 random_{20240601u}; // fixed seed: shakes repeat from run to run
};

} // namespace detail
} // namespace engine
