#pragma once
// The process-wide preference store, as game code calls it: PlayerPrefs::SetInt("Key", 1).
// The store lives in Paths::persistentDataPath() and is created on first use; it belongs to the
// current process context, so a fresh context opens the store of its own data folder. Many services
// save it on the same frame of a start; those saves become one write at the end of the frame.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Saves asked for during a frame are written once, at the end of that frame; outside a frame the
    // file is written at once. Returns false when a write made now failed.
    static bool Save();
    // Writes at once: the app going to the background or quitting, after which nothing may be lost.
    static bool SaveNow() { return Store().Save(); }

    static PreferenceStore& Store();
};

} // namespace engine
