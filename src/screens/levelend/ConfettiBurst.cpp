/*
 * Throws image pieces from the component's own rectangle and moves each along a ballistic curve
 * with one tween per piece. The tweens carry the component as their id, so OnDisable stops them
 * together, and a piece is destroyed when its tween completes.
 */
#include "screens/levelend/ConfettiBurst.h"

#include <random>

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"

namespace screens {

namespace {
constexpr float kGravity = 2600; // canvas units per second squared

const engine::Color kColors[] = {
    engine::Color::FromBytes(0xE7, 0x4C, 0x3C), engine::Color::FromBytes(0xF1, 0xC4, 0x0F),
    engine::Color::FromBytes(0x2E, 0xCC, 0x71), engine::Color::FromBytes(0x34, 0x98, 0xDB),
    engine::Color::FromBytes(0x9B, 0x59, 0xB6), engine::Color::FromBytes(0xE6, 0x7E, 0x22),
};
} // namespace

void ConfettiBurst::Play() {
    // A fresh generator on each call repeats the same numbers. Their order matters too: one more
    // draw, or two swapped, changes all the pieces that follow.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto* parent = GetComponent<engine::RectTransform>();
    if (!parent) return;
    for (int i = 0; i < pieceCount; ++i) {
        auto& piece = engine::MakeUiElement("Confetti", *parent, {0, 0}, {18 + 14 * unit(random), 26 + 16 * unit(random)});
        auto& image = piece.gameObject().AddComponent<engine::Image>();
        image.setSprite(engine::ShapeSprites::RoundedRect(16, 16, 3));
        // The colours repeat after six pieces, so the default 36 use each one six times.
        image.setColor(kColors[static_cast<std::size_t>(i) % std::size(kColors)]);
        image.setRaycastTarget(false);
        const float vx = (unit(random) * 2 - 1) * 900;
        const float vy = 900 + unit(random) * 900;
        const float spin = (unit(random) * 2 - 1) * 720;
        engine::ObjectRef<engine::RectTransform> ref(&piece);
        // The value runs linearly from 0 to the duration in that same time, so t is elapsed
        // seconds. With vy 1300 a piece peaks at 0.5 s, 325 units up, and at 1.6 s is 1248 units
        // below its start.
        engine::Tween::Float(0, durationSeconds, durationSeconds, [ref, vx, vy, spin](float t) {
            auto* rect = ref.Get();
            if (!rect) return;
            rect->setAnchoredPosition({vx * t, vy * t - 0.5f * kGravity * t * t});
            rect->setLocalRotationZ(spin * t);
        })
            .SetEase(engine::Ease::Linear)
            .SetId(this)
            .OnComplete([ref] {
                if (auto* rect = ref.Get()) engine::Object::Destroy(rect->gameObject());
            });
    }
}

void ConfettiBurst::OnDisable() {
    engine::Tween::Kill(this);
}

} // namespace screens
