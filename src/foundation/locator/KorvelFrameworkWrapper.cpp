#include "foundation/locator/KorvelFrameworkWrapper.h"

#include <utility>

#include "core/di/DiContainer.h"

namespace foundation {

namespace {
std::shared_ptr<framework::IKorvelFrameworkGateway>& PublishedGateway() {
    static std::shared_ptr<framework::IKorvelFrameworkGateway> gateway;
    return gateway;
}
std::shared_ptr<StandardSetupConfigs>& PublishedConfigs() {
    static std::shared_ptr<StandardSetupConfigs> configs;
    return configs;
}
} // namespace

void KorvelFrameworkWrapper::Construct(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                       std::shared_ptr<StandardSetupConfigs> configs) {
    gateway_ = std::move(gateway);
    configs_ = std::move(configs);
    // Injection can come after the component was enabled (a scene built before its container).
    if (isActiveAndEnabled()) OnEnable();
}

void KorvelFrameworkWrapper::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

void KorvelFrameworkWrapper::OnEnable() {
    if (gateway_) PublishedGateway() = gateway_;
    if (configs_) PublishedConfigs() = configs_;
}

std::shared_ptr<framework::IKorvelFrameworkGateway> KorvelFrameworkWrapper::KorvelFrameworkGateway() {
    return PublishedGateway();
}

std::shared_ptr<StandardSetupConfigs> KorvelFrameworkWrapper::Configs() {
    return PublishedConfigs();
}

void KorvelFrameworkWrapper::ResetForTests() {
    PublishedGateway().reset();
    PublishedConfigs().reset();
}

} // namespace foundation
