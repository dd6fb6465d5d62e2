/*
 * Turns the settings file into a KorvelSettings object. Load reads and checks the text, then
 * passes the parsed object to FromJson, which fills the records in place over their code defaults.
 * When the file can't be used, Load passes an empty object along the same path, so callers get a
 * complete object, never null, with the popup rules set as usual.
 */
#include "app/KorvelSettings.h"

#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "screens/rules/PopupRules.h"

namespace foundation {

namespace {
// Records that can be read from JSON are; the others keep what their services give them in code.
template <typename T> void ReadRecord(const core::Json& asset, const char* member, T& record) {
    // Decided at compile time for each record type: Populate is not instantiated for a type that
    // is no JsonRecord. The casts in the other branch only mark the parameters as used.
    if constexpr (core::JsonRecord<T>) {
        // A member missing from the file leaves the record as it was. The last argument of
        // Populate names the place in the asset, such as "KorvelSettings.currencySettings".
        if (asset.is_object() && asset.contains(member))
            core::Populate(asset[member], record, std::string("KorvelSettings.") + member);
    } else {
        (void)asset;
        (void)member;
        (void)record;
    }
}
} // namespace

std::shared_ptr<KorvelSettings> KorvelSettings::FromJson(const core::Json& asset,
                                                         const std::filesystem::path& contentDir) {
    auto settings = std::make_shared<KorvelSettings>();
    // Word settings have a loader of their own because they also need the words folder. Its result
    // replaces the record's contents whole, while the shared pointer stays the same.
    if (asset.is_object() && asset.contains("wordServiceSettings"))
        *settings->wordServiceSettings =
            level::WordService::Settings::Load(asset["wordServiceSettings"], contentDir / "words");
    ReadRecord(asset, "sceneServiceSettings", *settings->sceneServiceSettings);
    ReadRecord(asset, "levelServiceSettings", *settings->levelServiceSettings);
    ReadRecord(asset, "soundServiceSettings", *settings->soundServiceSettings);
    ReadRecord(asset, "musicServiceSettings", *settings->musicServiceSettings);
    ReadRecord(asset, "currencySettings", *settings->currencySettings);
    // Has to run before the assignment below, which replaces whatever the read left in
    // PopupConditions.
    ReadRecord(asset, "popupServiceSettings", *settings->popupServiceSettings);
    // The popup rules are the game's code, not data: their list and order are fixed here.
    settings->popupServiceSettings->PopupConditions = screens::DefaultPopupConditions();
    ReadRecord(asset, "feedbackServiceSettings", *settings->feedbackServiceSettings);
    ReadRecord(asset, "tutorialServiceSettings", *settings->tutorialServiceSettings);
    ReadRecord(asset, "cameraServiceSettings", *settings->cameraServiceSettings);
    ReadRecord(asset, "chestServiceSettings", *settings->chestServiceSettings);
    ReadRecord(asset, "analyticsServiceSettings", *settings->analyticsServiceSettings);
    return settings;
}

std::shared_ptr<KorvelSettings> KorvelSettings::Load(const std::filesystem::path& contentDir) {
    const auto path = contentDir / "settings" / "KorvelSettings.json";
    const auto text = engine::Files::ReadText(path);
    if (!text) {
        core::Log::ErrorF("KorvelSettings: {} could not be read; every service keeps its default settings",
                          path.string());
        // An empty object has no members, so the reads change nothing, yet FromJson still sets the
        // popup rules.
        return FromJson(core::Json::object(), contentDir);
    }
    auto parsed = core::ParseJson(*text);
    // Valid JSON with another root is refused too: a file holding [1, 2] parses but is no object.
    if (!parsed || !parsed.value->is_object()) {
        core::Log::ErrorF(
            "KorvelSettings: {} is not a JSON object (byte {}); every service keeps its default "
            "settings",
            path.string(), parsed.errorByte);
        return FromJson(core::Json::object(), contentDir);
    }
    return FromJson(*parsed.value, contentDir);
}

} // namespace foundation
