#pragma once
// A drawing material: a shader name the renderer recognises and named float parameters, such as
// "_GreyscaleBlend" (0 draws the colours as they are, 1 fully grey). A graphic without a material
// draws the plain way. Materials are shared: hold them by shared_ptr and Clone() before changing
// one that other graphics use.
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Material {
public:
    // The parameter the renderer reads for a blend towards grey.
    static constexpr const char* kGreyscaleBlend = "_GreyscaleBlend";

    explicit Material(std::string shader = "UI/Default") : shader_(std::move(shader)) {}
    static std::shared_ptr<Material> Create(std::string shader = "UI/Default");
    std::shared_ptr<Material> Clone() const;

    const std::string& shader() const { return shader_; }
    std::string name;

    // Unset parameters read as 0.
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }
    // Bumped by every SetFloat, for renderers that cache per material.
    unsigned version() const { return version_; }

private:
    std::string shader_;
    std::map<std::string, float> floats_;
    unsigned version_ = 0;
};

} // namespace engine
