#pragma once
// Puts the framework into the project-wide container, in the order that decides the loading-step and
// disposal orders: gateway, signal bus, logging, back-off, settings, then rating, analytics, app
// configuration, session, request handler, billing, privacy, notification, ads, Firebase, culture.
// The dialogs that show the framework's messages belong to the UI: the app installs them next
// (app::FrameworkPopupsInstaller). Without them a banned player is only logged and a failed start
// has no retry dialog.
#include <memory>
#include <string>

#include "core/di/DiContainer.h"
#include "framework/settings/KorvelFrameworkSettings.h"

namespace framework {

class KorvelFrameworkGatewayInstaller {
public:
    static void Install(core::DiContainer& container);
};

class KorvelFrameworkInstaller {
public:
    // `serverUrl`: where the parent firm's backend answers (the local stand-in's address).
    static void Install(core::DiContainer& container, std::shared_ptr<KorvelFrameworkSettings> settings,
                        const std::string& serverUrl);
};

} // namespace framework
