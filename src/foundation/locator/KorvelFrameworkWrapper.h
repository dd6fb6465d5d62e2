#pragma once
// Publishes the framework gateway and the game configuration to code that has no injection. Must be
// enabled in the main scene before anything reads the class-wide values; they keep the last published
// objects until the next enable (the values belong to the process context).
#include <memory>

#include "core/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/config/StandardSetupConfigs.h"

namespace foundation {

class KorvelFrameworkWrapper : public engine::Component, public core::IInjectable {
public:
    void Construct(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                   std::shared_ptr<StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;

    static std::shared_ptr<framework::IKorvelFrameworkGateway> KorvelFrameworkGateway();
    static std::shared_ptr<StandardSetupConfigs> Configs();

protected:
    void OnEnable() override;

private:
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<StandardSetupConfigs> configs_;
};

} // namespace foundation
