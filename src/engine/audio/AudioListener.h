#pragma once
// The ears of the scene. The game is 2D, so where the listener sits changes nothing; its statics
// are what count: a volume over every source and a pause that holds every voice (the running loop's).
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume();
    static void setVolume(float volume); // kept within 0..1
    static bool pause();
    static void setPause(bool paused);
};

} // namespace engine
