#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/IKorvelFrameworkInitializable.h"

namespace framework {

struct LoadingStep {
    std::string Name;
    std::shared_ptr<IKorvelFrameworkInitializable> Initializable; // may be missing
};

class ILoadingStepProvider {
public:
    virtual ~ILoadingStepProvider() = default;
    virtual std::vector<LoadingStep> GetLoadingSteps() = 0;
};

// The class name of a step target without its namespace ("RatingService").
std::string BareClassName(const IKorvelFrameworkInitializable& target);

} // namespace framework
