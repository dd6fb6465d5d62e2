/*
 * Maps each declared level kind to a fixed name, and a value outside the enum to "Unknown".
 */
#include "level/LevelType.h"

namespace level {

std::string_view ToString(LevelType type) {
    switch (type) {
    case LevelType::Default:
        return "Default";
    case LevelType::Daily:
        return "Daily";
    case LevelType::Tutorial:
        return "Tutorial";
    case LevelType::Test:
        return "Test";
    }
    return "Unknown";
}

} // namespace level
