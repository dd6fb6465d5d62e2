#pragma once
// Readable type names for error messages and logs ("game::LevelService", not a mangled symbol).
#include <string>
#include <typeinfo>

namespace core {

std::string DemangleTypeName(const char* mangled);

inline std::string TypeName(const std::type_info& type) {
    return DemangleTypeName(type.name());
}

template <typename T> const std::string& TypeName() {
    static const std::string name = DemangleTypeName(typeid(T).name());
    return name;
}

} // namespace core
