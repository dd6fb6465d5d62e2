#pragma once
// A feedback that shows one emoji. It has no animation or timer of its own: its extensions and its
// caller decide when it goes.
#include <memory>
#include <vector>

#include "engine/scene/ObjectRef.h"
#include "ui/feedback/BaseFeedback.h"

namespace engine {
class Image;
class Sprite;
} // namespace engine

namespace ui {

enum class EmojiType {
    BeamingFace = 0,
    HeartEyes = 1,
    NerdFace = 2,
    PartyFace = 3,
    SmilingFace = 4,
    CryingFace = 5,
    RollingEyes = 6,
    LoudlyCrying = 7,
    WearyFace = 8,
};

struct EmojiDetail {
    std::shared_ptr<engine::Sprite> emojiSprite;
    EmojiType type = EmojiType::BeamingFace;
};

class EmojiFeedback : public BaseFeedback {
public:
    engine::ObjectRef<engine::Image> image;
    std::vector<EmojiDetail> emojiSprites;

    const std::vector<EmojiDetail>& EmojiSprites() const { return emojiSprites; }
    void SetEmoji(EmojiType type) { emojiType_ = type; }
    EmojiType Emoji() const { return emojiType_; }

protected:
    void SetDefaults() override;
    void PreAppear() override;

private:
    EmojiType emojiType_ = EmojiType::CryingFace;
};

} // namespace ui
