#pragma once
// Games in progress in the preference store, one JSON line per save id and locale. Writes and
// deletions wait for the end of the frame they were asked in and run then, in request order.
#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "level/GameLevelSaveData.h"
#include "level/LevelPorts.h"

namespace level {

class LevelSaveService {
public:
    using Inject = core::Deps<ILevelLocale>;
    explicit LevelSaveService(std::shared_ptr<ILevelLocale> localization);

    static constexpr const char* SaveKeyPrefix = "Korvel.LevelSaveService";

    std::string KeyFor(const std::string& id, const std::string& locale) const;
    bool HasSavedGameData(const std::string& id) const;
    // Null when there is none; throws for a stored text that is not a saved game.
    std::shared_ptr<GameLevelSaveData> GetSavedGame(const std::string& id) const;
    // Serialized at the end of this frame with the content the record has then.
    void SetSavedGame(const std::string& id, std::shared_ptr<GameLevelSaveData> value);
    // Every locale the localization offers.
    void ClearData(const std::string& id);
    void ClearSingleLanguage(const std::string& id);

private:
    std::shared_ptr<ILevelLocale> localization_;
};

} // namespace level
