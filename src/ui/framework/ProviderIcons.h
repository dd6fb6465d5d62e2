#pragma once
// The sign-in providers' icons, drawn from code and found by their resource path ("Icons/" followed by
// the provider's display name). Null for a path no icon has.
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace framework {

std::shared_ptr<engine::Sprite> FindProviderIcon(std::string_view resourcePath);

} // namespace framework
