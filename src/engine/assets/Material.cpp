/*
 * Copies materials and keeps their float parameters.
 */
#include "engine/assets/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string shader) {
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Clone() const {
    // The version is not copied: the clone counts its own changes from 0.
    auto copy = std::make_shared<Material>(shader_);
    copy->name = name;
    copy->floats_ = floats_;
    return copy;
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
    floats_[property] = value;
    // Counts even when the value is the same as before.
    ++version_;
}

} // namespace engine
