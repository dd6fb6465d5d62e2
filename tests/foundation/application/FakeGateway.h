/*
 * Answers gateway calls from public members, so a test fills the services before using them and
 * can raise the pause, focus and restart events itself; Restart and OnGamePlayed do nothing.
 */
#pragma once
// A framework gateway that only hands out the services a test gives it.
#include <memory>

#include "facade/gateway/IKorvelFrameworkGateway.h"

namespace testsupport {

class FakeGateway : public framework::IKorvelFrameworkGateway {
public:
    core::Event<bool>& OnApplicationPause() override { return pause; }
    core::Event<bool>& OnApplicationFocus() override { return focus; }
    core::Event<>& OnBeforeRestart() override { return beforeRestart; }
    bool IsReady() const override { return ready; }
    // Returned by reference, so services set later are seen too.
    const framework::IKorvelFrameworkServices& Services() const override { return services; }
    void Restart() override {}
    void OnGamePlayed(std::shared_ptr<framework::analytics::GameEvent>, bool) override {}

    framework::KorvelFrameworkServices services;
    bool ready = true;
    core::Event<bool> pause;
    core::Event<bool> focus;
    core::Event<> beforeRestart;
};

} // namespace testsupport
