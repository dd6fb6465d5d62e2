/*
 * Shows the sprite listed for the chosen emoji. Spawning resets the choice to CryingFace, so
 * SetEmoji belongs between taking the feedback and PreAppear.
 */
#include "ui/feedback/EmojiFeedback.h"

#include "engine/ui/Image.h"

namespace ui {

void EmojiFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    emojiType_ = EmojiType::CryingFace;
}

void EmojiFeedback::PreAppear() {
    BaseFeedback::PreAppear();
    auto* target = image.Get();
    if (!target) return;
    std::shared_ptr<engine::Sprite> sprite;
    for (const auto& detail : emojiSprites) {
        if (detail.type == emojiType_) {
            sprite = detail.emojiSprite;
            break;
        }
    }
    // The first match wins; an unlisted type sets a null sprite.
    target->setSprite(sprite);
}

} // namespace ui
