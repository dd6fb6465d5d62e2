#pragma once
// Sorting layers by name, in drawing order: "Default" first; the game appends its own ("UI",
// "Booster", ...) at start-up. A layer's value is its place in that order counted from "Default"
// (0); its id is stable for the life of the process context. Unknown names count as "Default".
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
public:
    static constexpr int kDefaultId = 0;

    // Appends a layer (drawn above all present ones) and returns its id; an existing name keeps its
    // place and id.
    static int Add(const std::string& name);
    // Inserts a layer just below `before` (appended when `before` is unknown).
    static int AddBefore(const std::string& name, const std::string& before);
    static bool Exists(const std::string& name);
    // -1 when unknown.
    static int NameToID(const std::string& name);
    // "" when unknown.
    static std::string IDToName(int id);
    // The place in drawing order; 0 ("Default") for unknown names and ids.
    static int GetLayerValueFromName(const std::string& name);
    static int GetLayerValueFromID(int id);
    // Names in drawing order.
    static std::vector<std::string> layers();
};

} // namespace engine
