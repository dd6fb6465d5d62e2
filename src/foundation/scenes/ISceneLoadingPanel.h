#pragma once
// What the scene service needs of the loading panel: its state and its appear/disappear requests.
// The main scene binds an adapter over its LoadingPanel behind it.
namespace foundation {

enum class LoadingPanelState { IsAppearing = 0, IsVisible = 1, IsDisappearing = 2, IsInvisible = 3 };

class ISceneLoadingPanel {
public:
    virtual ~ISceneLoadingPanel() = default;
    virtual LoadingPanelState State() const = 0;
    virtual void Appear() = 0;
    virtual void Disappear() = 0;
};

} // namespace foundation
