#pragma once
// A canvas that shows what the engine's UI draws: buttons, accented text, a scroll list and a tween
// in flight. Scenarios and reference screenshots use it to check the renderer end to end.
namespace app {

constexpr const char* kShowcaseSceneName = "Showcase";
void BuildShowcaseScene();

} // namespace app
