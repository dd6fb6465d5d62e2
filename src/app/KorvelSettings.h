/*
 * Holds the settings records as shared pointers, created with the object so that they carry
 * defaults before any JSON is read. FromJson writes into the records, and KorvelSettingsInstaller
 * then binds the same pointers into the container. A service that takes its record from there
 * shares it with this object, so a later change inside a record is seen on both sides.
 */
#pragma once
// The "KorvelSettings" asset: one settings record per game service, read from
// content/settings/KorvelSettings.json. Each member of the file is read into its record, defaults
// first; records that hold code-made things (templates, mixer groups) keep what their services set.
#include <filesystem>
#include <memory>

#include "analytics/GameAnalyticsService.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyAsset.h"
#include "foundation/camera/CameraService.h"
#include "foundation/scenes/SceneSettings.h"
#include "level/LevelService.h"
#include "level/words/WordService.h"
#include "ui/audio/MusicService.h"
#include "ui/audio/SoundService.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/popups/PopupService.h"
#include "ui/tutorial/TutorialService.h"

namespace foundation {

// The records are public and reachable through accessors as well. Pointing a field at a new record
// after the installer has run does not reach the container, which keeps the pointer it was given;
// change the record's contents instead.
class KorvelSettings {
public:
    // Load spells the file name out for itself, so changing this constant does not change which
    // file is read.
    static constexpr const char* kAssetName = "KorvelSettings";

    // content/settings/KorvelSettings.json under `contentDir`; a missing or unreadable file gives the
    // defaults and a log line.
    static std::shared_ptr<KorvelSettings> Load(const std::filesystem::path& contentDir);
    // Reads the asset's JSON; word data files are looked up in `contentDir`/words.
    static std::shared_ptr<KorvelSettings> FromJson(const core::Json& asset,
                                                    const std::filesystem::path& contentDir);

    // This accessor and those below return a reference to the field, valid as long as the settings
    // object lives. Copy the shared pointer to keep a record for longer.
    const std::shared_ptr<level::WordService::Settings>& WordServiceSettings() const {
        return wordServiceSettings;
    }
    const std::shared_ptr<foundation::SceneSettings>& SceneServiceSettings() const {
        return sceneServiceSettings;
    }
    const std::shared_ptr<level::LevelService::Settings>& LevelServiceSettings() const {
        return levelServiceSettings;
    }
    const std::shared_ptr<ui::SoundService::Settings>& SoundServiceSettings() const {
        return soundServiceSettings;
    }
    const std::shared_ptr<ui::MusicService::Settings>& MusicServiceSettings() const {
        return musicServiceSettings;
    }
    // The accessor says "Service" where the field and the file's member are both called
    // currencySettings.
    const std::shared_ptr<economy::CurrencySystemSettings>& CurrencyServiceSettings() const {
        return currencySettings;
    }
    // Its PopupConditions come from code even when the file has a popupServiceSettings member.
    const std::shared_ptr<ui::PopupService::Settings>& PopupServiceSettings() const {
        return popupServiceSettings;
    }
    const std::shared_ptr<ui::FeedbackService::Settings>& FeedbackServiceSettings() const {
        return feedbackServiceSettings;
    }
    const std::shared_ptr<ui::TutorialService::Settings>& TutorialServiceSettings() const {
        return tutorialServiceSettings;
    }
    const std::shared_ptr<CameraService::Settings>& CameraServiceSettings() const {
        return cameraServiceSettings;
    }
    const std::shared_ptr<economy::ChestService::Settings>& ChestServiceSettings() const {
        return chestServiceSettings;
    }
    const std::shared_ptr<analytics::AnalyticsService::Settings>& AnalyticsServiceSettings() const {
        return analyticsServiceSettings;
    }

    // FromJson dereferences the records without a check, so these initializers must keep giving
    // each field a real object.
    std::shared_ptr<level::WordService::Settings> wordServiceSettings =
        std::make_shared<level::WordService::Settings>();
    // The field names match the member names in the file, but FromJson passes those as strings:
    // renaming a field leaves the file's key as it was, and a new record needs its own read there
    // and its own bind in KorvelSettingsInstaller.
    std::shared_ptr<foundation::SceneSettings> sceneServiceSettings =
        std::make_shared<foundation::SceneSettings>();
    std::shared_ptr<level::LevelService::Settings> levelServiceSettings =
        std::make_shared<level::LevelService::Settings>();
    std::shared_ptr<ui::SoundService::Settings> soundServiceSettings =
        std::make_shared<ui::SoundService::Settings>();
    std::shared_ptr<ui::MusicService::Settings> musicServiceSettings =
        std::make_shared<ui::MusicService::Settings>();
    // Declared as CurrencySystemSettings, and that type is what the container binds it under.
    std::shared_ptr<economy::CurrencySystemSettings> currencySettings =
        std::make_shared<economy::CurrencySystemSettings>();
    std::shared_ptr<ui::PopupService::Settings> popupServiceSettings =
        std::make_shared<ui::PopupService::Settings>();
    std::shared_ptr<ui::FeedbackService::Settings> feedbackServiceSettings =
        std::make_shared<ui::FeedbackService::Settings>();
    std::shared_ptr<ui::TutorialService::Settings> tutorialServiceSettings =
        std::make_shared<ui::TutorialService::Settings>();
    std::shared_ptr<CameraService::Settings> cameraServiceSettings =
        std::make_shared<CameraService::Settings>();
    std::shared_ptr<economy::ChestService::Settings> chestServiceSettings =
        std::make_shared<economy::ChestService::Settings>();
    // A record whose type is no JsonRecord keeps the values made here, even if the file has a
    // member for it.
    std::shared_ptr<analytics::AnalyticsService::Settings> analyticsServiceSettings =
        std::make_shared<analytics::AnalyticsService::Settings>();
};

} // namespace foundation
