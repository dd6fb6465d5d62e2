#pragma once
// How the loading screen picks its next message; a value of the framework configuration.

namespace framework {

enum class LoadingMessageSelectionMode { Sequential = 0, Random = 1, UniqueRandom = 2 };

} // namespace framework
