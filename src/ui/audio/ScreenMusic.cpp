/*
 * Starts the named track when the object is enabled, unless it is already active. Has is asked
 * first because Play would log a warning for an unknown name.
 */
#include "ui/audio/ScreenMusic.h"

#include "core/di/DiContainer.h"
#include "ui/audio/MusicService.h"

namespace ui {

void ScreenMusic::Construct(core::Optional<MusicService> musicService) {
    musicService_ = musicService.Ptr();
}

void ScreenMusic::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void ScreenMusic::OnEnable() {
    // A track already playing goes on without a restart.
    if (!musicService_ || musicName.empty() || !musicService_->Has(musicName)) return;
    // Active also covers a track waiting for music to be switched on, which needs no second Play.
    for (auto* active : musicService_->ActiveMusicList())
        if (active->musicName == musicName) return;
    musicService_->Play(musicName);
}

} // namespace ui
