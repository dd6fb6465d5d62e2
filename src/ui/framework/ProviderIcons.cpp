/*
 * Makes provider icons as plain circles in a colour looked up by path, with no image file read.
 */
#include "ui/framework/ProviderIcons.h"

#include <map>
#include <string>

#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"

namespace framework {

std::shared_ptr<engine::Sprite> FindProviderIcon(std::string_view resourcePath) {
    using engine::Color;
    // Built once, on the first call. std::less<> lets find compare the string_view directly,
    // without making a string for each lookup.
    static const std::map<std::string, Color, std::less<>> colours = {
        {"Icons/Facebook", Color::FromBytes(0x18, 0x77, 0xF2)},
        {"Icons/Google", Color::FromBytes(0xEA, 0x43, 0x35)},
        {"Icons/Apple", Color::FromBytes(0x11, 0x11, 0x11)},
        {"Icons/Editor", Color::FromBytes(0x7F, 0x8C, 0x8D)},
    };
    const auto it = colours.find(resourcePath);
    if (it == colours.end()) return nullptr;
    return engine::ShapeSprites::Circle(96, it->second);
}

} // namespace framework
