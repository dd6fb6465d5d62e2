#pragma once
// Push-message topics. Without messaging this holds its place in the main scene and offers nothing yet.
#include <string>
#include <vector>

namespace leagues {

class CloudMessagingService {};

} // namespace leagues
