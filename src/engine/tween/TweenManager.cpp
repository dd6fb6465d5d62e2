/*
 * Keeps one tween manager per frame loop in a process-wide registry. ForCurrentLoop finds the
 * manager or makes it, and from then on the loop's update hook calls Update, which advances the
 * tweens and then compacts the list. Update and ForEachMatching both call out to code that may add
 * tweens or start another pass, so they walk by index up to a count taken beforehand and hold back
 * erasing through updating_.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/loop/FrameLoop.h"

namespace engine::detail {
namespace {

struct Entry {
    FrameLoop* loop;
    std::unique_ptr<TweenManager> manager;
};

// Never destroyed: a loop that outlives static destruction may still end its manager.
std::vector<Entry>& Registry() {
    static auto* registry = new std::vector<Entry>();
    return *registry;
}

// Lives inside the loop's update hook. The loop destroys its hooks when it goes away, and with this
// the manager, so a new loop at the same address never meets a stale one.
struct LoopBinding {
    FrameLoop* loop;
    ~LoopBinding() {
        auto& registry = Registry();
        auto it =
            std::find_if(registry.begin(), registry.end(), [&](const Entry& e) { return e.loop == loop; });
        // The temporary binding in the TweenManager constructor is destroyed before ForCurrentLoop
        // has pushed the entry, so its destructor must find nothing and leave.
        if (it == registry.end()) return;
        // The entry leaves the registry before the manager dies, so code reached from Abandon
        // cannot look up a half-destroyed manager.
        auto manager = std::move(it->manager);
        registry.erase(it);
        manager.reset();
    }
};

} // namespace

TweenManager& TweenManager::ForCurrentLoop() {
    FrameLoop& loop = FrameLoop::Current();
    auto& registry = Registry();
    for (auto& e : registry)
        if (e.loop == &loop) return *e.manager;
    registry.push_back(Entry{&loop, std::unique_ptr<TweenManager>(new TweenManager(loop))});
    return *registry.back().manager;
}

TweenManager::TweenManager(FrameLoop& loop) : loop_(loop) {
    // Shared, because copies of the hook must hold one binding: its destructor ends the manager.
    auto binding = std::make_shared<LoopBinding>(LoopBinding{&loop});
    loop_.AddHook(LoopStage::Update, kUpdateOrder, [this, binding] { Update(); });
}

TweenManager::~TweenManager() {
    auto tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& t : tweens)
        t->Abandon();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    tween->createdFrame = loop_.clock().frameCount();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update() {
    const auto& clock = loop_.clock();
    const double dt = clock.deltaTime();
    const double unscaled = clock.unscaledDeltaTime();
    const std::int64_t frame = clock.frameCount();
    ++updating_;
    // Tweens made during this pass wait for the next frame, as do those made earlier in this frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        // The copied pointer keeps the tween alive even if Advance adds tweens and the vector
        // reallocates.
        auto tween = tweens_[i];
        if (!tween->active || tween->IsNested() || tween->createdFrame >= frame) continue;
        tween->Advance(tween->ignoreTimeScale ? unscaled : dt);
    }
    --updating_;
    Compact();
}

void TweenManager::Compact() {
    // updating_ is a depth, not a flag: a ForEachMatching inside Update drops it from 2 to 1, and
    // the outer pass keeps its indices.
    if (updating_ > 0) return;
    tweens_.erase(
        std::remove_if(tweens_.begin(), tweens_.end(),
                       [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->IsNested(); }),
        tweens_.end());
}

int TweenManager::ForEachMatching(const TweenId& id, const std::function<void(TweenCore&)>& fn) {
    // An unset tween id would compare equal to an empty one.
    if (id.IsEmpty()) return 0;
    const void* object = id.Object();
    int matched = 0;
    ++updating_;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        auto tween = tweens_[i];
        if (!tween->active || tween->IsNested()) continue;
        // A text or number id gives a null object, which must not match tweens that have no
        // target.
        if (!(tween->id == id || (object && tween->target.Identity() == object))) continue;
        ++matched;
        fn(*tween);
    }
    --updating_;
    Compact();
    return matched;
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const std::shared_ptr<TweenCore>& t) { return t->active && !t->IsNested(); }));
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<TweenCore>& t) {
            return t->active && !t->IsNested() && t->playing;
        }));
}

} // namespace engine::detail
