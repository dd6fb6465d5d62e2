/*
 * Creates a rig instance and switches its skin, refusing names that the rig's data lacks.
 */
#include "engine/anim/skeletal/Skeleton.h"

#include "core/log/Log.h"

namespace engine::skeletal {

// Null data becomes an empty rig, so data() can dereference without a check.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {}

bool Skeleton::SetSkin(std::string_view name) {
    if (!data_->HasSkin(name)) {
        core::Log::ErrorF("Skeleton '{}': no skin named '{}'", data_->name(), name);
        return false;
    }
    skin_ = std::string(name);
    return true;
}

} // namespace engine::skeletal
