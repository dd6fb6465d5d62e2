#pragma once
// Signals of the sharing screens.
namespace social {

// A share button handed the statistics to the share sheet: every share button refreshes its look.
struct ShareCompletedSignal {};

} // namespace social
