#pragma once
// Plays a music track whenever its screen's object comes on, so each screen has its own music.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"

namespace ui {

class MusicService;

class ScreenMusic : public engine::Component, public core::IInjectable {
public:
    std::string musicName;

    void Construct(core::Optional<MusicService> musicService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<ui::MusicService> musicService_;
};

} // namespace ui
