#pragma once
// A scene fixture with the player data over a fresh temporary data folder and preference store.
#include <memory>

#include "core/signals/SignalBus.h"
#include "engine/files/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/data/DataService.h"
#include "foundation/save/SaveService.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace widgettest {

class PlayerDataFixture : public testsupport::SceneFixture {
protected:
    PlayerDataFixture() {
        engine::Paths::SetPersistentDataPath(folder.path());
        saveService = std::make_shared<foundation::SaveService>();
        dataService =
            std::make_shared<foundation::DataService>(saveService, std::make_shared<core::SignalBus>());
        // Tests start from the light theme whatever the configuration's default.
        dataService->SetIsDarkModeEnabled(false);
    }
    ~PlayerDataFixture() override {
        dataService.reset();
        saveService.reset();
    }

    test::TempFolder folder;
    std::shared_ptr<foundation::SaveService> saveService;
    std::shared_ptr<foundation::DataService> dataService;
};

} // namespace widgettest
