#pragma once
// The pointer hand for screen recordings: a hand with a soft shadow that follows the primary pointer,
// showing on a press and fading after the release (or always shown, pressing and releasing with the
// pointer). Its settings live in the save file under "Korvel.FingerController.*" and are edited from
// the developer panel. One overlay per process; a second removes itself. Unlike a build that only
// offers it for a frame, this one stays for the whole run.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Canvas;
class Image;
class Sprite;
class Transform;
} // namespace engine
namespace foundation {
class SaveService;
}

namespace debug {

class FingerController final : public engine::Component {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.FingerController";

    // The overlay of this process, or null.
    static FingerController* Instance();

    std::vector<std::shared_ptr<engine::Sprite>> handSprites;
    engine::Image* handImage = nullptr;
    engine::Image* shadowImage = nullptr;
    engine::Transform* screenPosBottomLeft = nullptr;
    engine::Transform* screenPosTopRight = nullptr;

    void Construct(std::shared_ptr<foundation::SaveService> saveService);

    float Scale() const;
    void SetScale(float value);
    float Rotation() const;
    void SetRotation(float degrees);
    bool IsActive() const;
    void SetIsActive(bool value);
    bool IsAlwaysActive() const;
    void SetIsAlwaysActive(bool value);
    int ImageIndex() const;
    void SetImageIndex(int value);

    void ApplySettings();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    template <typename T> T Read(const char* suffix, T fallback) const;
    template <typename T> void Write(const char* suffix, T value);
    int Wrap(int index) const;
    void StopTweens();
    // show: from full size, fade in, press; press: from full size, press; release: back to full
    // size; hide: back to full size, fade out.
    struct Animation {
        bool fromFullScale = false;
        bool fadeIn = false;
        bool pressed = false;
        bool fadeOut = false;
    };
    void Animate(const Animation& animation);
    void Follow();

    std::shared_ptr<foundation::SaveService> saveService_;
    bool removed_ = false;
};

} // namespace debug
