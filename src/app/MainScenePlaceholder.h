#pragma once
// The scene the loading screen hands over to. It holds a plain canvas until the game's composition
// root takes its place under the same name.
namespace app {

constexpr const char* kMainSceneName = "MainScene";
void BuildMainScenePlaceholder();

} // namespace app
