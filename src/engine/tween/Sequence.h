#pragma once
// A timeline of tweens and callbacks played as one tween. Append places at the end, Join at the start
// of the last placed item, Insert at a given time; a nested tween's own delay shifts it on the
// timeline. Nested tweens take their start values when the timeline reaches them. The sequence can be
// built until it first updates; its ease (Linear unless set) reshapes the whole timeline.
#include <functional>
#include <memory>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public detail::TweenSettings<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}

    // A new empty sequence, running from the next frame.
    static Sequence Create();

    Sequence Append(const Tween& tween) const;
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atPosition, const Tween& tween) const;
    // Moves everything so far later by the tween's length and puts it first.
    Sequence Prepend(const Tween& tween) const;
    Sequence AppendInterval(float interval) const;
    Sequence PrependInterval(float interval) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atPosition, std::function<void()> callback) const;

private:
    detail::SequenceCore* Core() const;
};

} // namespace engine
