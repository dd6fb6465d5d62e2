#pragma once
// Reads the level set from Cloud Firestore, collection "levels", by the client's default rule (the
// server when it answers, else this device's copy).
#include "cloud/content/ILevelRepository.h"

namespace cloud {

class LevelRepository final : public ILevelRepository {
public:
    static constexpr const char* kCollection = "levels";
    core::Task<LevelSet> FetchLevelData(std::string key) override;
};

} // namespace cloud
