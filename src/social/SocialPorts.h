#pragma once
// What the account screens ask of the app: starting the game again from its loading screen.
namespace social {

class IGameRestarter {
public:
    virtual ~IGameRestarter() = default;
    // Leaves the running scenes and starts up anew, without the quit path's saves.
    virtual void Restart() = 0;
};

} // namespace social
