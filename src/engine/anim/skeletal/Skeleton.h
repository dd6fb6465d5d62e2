#pragma once
// One instance of a rig: its skin and the pose last applied (which animation each track showed at
// which time). The animation state writes the pose in Apply.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeletal/SkeletonData.h"

namespace engine::skeletal {

class Skeleton {
public:
    struct TrackPose {
        int track = 0;
        std::string animation;
        float time = 0; // seconds into the animation
    };

    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPointer() const { return data_; }

    const std::string& skinName() const { return skin_; }
    // An unknown skin is logged as an error and the present one kept; returns whether it changed.
    bool SetSkin(std::string_view name);

    // Back to the rest pose (no animation applied).
    void SetToSetupPose() { pose_.clear(); }
    void SetBonesToSetupPose() { pose_.clear(); }
    void SetSlotsToSetupPose() { pose_.clear(); }

    const std::vector<TrackPose>& pose() const { return pose_; }
    void SetPose(std::vector<TrackPose> pose) { pose_ = std::move(pose); }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::string skin_ = "default";
    std::vector<TrackPose> pose_;
};

} // namespace engine::skeletal
