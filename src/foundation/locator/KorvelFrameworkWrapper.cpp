/*
 * Publishes the gateway and configs given to a scene component, so that code without a reference
 * to it can get them through the static getters. Construct stores the pair, OnEnable copies it
 * into the process context, and the getters read from there.
 */
#include "foundation/locator/KorvelFrameworkWrapper.h"

#include <utility>

#include "core/context/ProcessContext.h"
#include "core/di/DiContainer.h"

namespace foundation {

namespace {
// Shared ownership keeps the published objects alive after the component that brought them is
// gone.
struct Published {
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway;
    std::shared_ptr<StandardSetupConfigs> configs;
};
std::shared_ptr<framework::IKorvelFrameworkGateway>& PublishedGateway() {
    return core::ProcessContext::Current().Get<Published>().gateway;
}
std::shared_ptr<StandardSetupConfigs>& PublishedConfigs() {
    return core::ProcessContext::Current().Get<Published>().configs;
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
    // A null member leaves the value published earlier in place; with several components, the last
    // one enabled with a value wins.
    if (gateway_) PublishedGateway() = gateway_;
    if (configs_) PublishedConfigs() = configs_;
}

std::shared_ptr<framework::IKorvelFrameworkGateway> KorvelFrameworkWrapper::KorvelFrameworkGateway() {
    // Returned by value, so the caller's copy stays valid when another gateway is published later.
    return PublishedGateway();
}

std::shared_ptr<StandardSetupConfigs> KorvelFrameworkWrapper::Configs() {
    return PublishedConfigs();
}

} // namespace foundation
