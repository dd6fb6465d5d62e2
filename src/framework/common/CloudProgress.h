#pragma once
// The answer to a progress conflict between this device and an account: the caller that raises the
// conflict waits on a completion source of it.
namespace framework {

enum class CloudProgress { NotFound = 0, Error = 1, Cancel = 2, Remote = 3, Local = 4 };

} // namespace framework
