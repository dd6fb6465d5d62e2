#pragma once
// A short celebration: once visible it waits 0.12 s, starts its confetti, pops its "well done" text
// in (0.45 s) and out again (0.45 s) around a 0.55 s pause, and 0.15 s later closes itself. Destroying
// the popup ends the show.
#include <vector>

#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class ParticleSystem;
class RectTransform;
} // namespace engine

namespace ui {

class ConfettiPopup : public BasePopup {
public:
    std::vector<engine::ObjectRef<engine::ParticleSystem>> confettiParticles;
    engine::ObjectRef<engine::RectTransform> wellDoneText;

protected:
    void PostAppear() override;

private:
    core::Task<void> Celebrate();
    core::Task<void> show_;
};

} // namespace ui
