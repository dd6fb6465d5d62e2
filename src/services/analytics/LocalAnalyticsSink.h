#pragma once
// Where the local stand-ins of the analytics SDKs put what they receive: one sink per SDK, named after
// it ("sondel", "firebase", "crashlytics", "gameanalytics", "facebook"). Records stay in memory for
// tests and, once the app has named the folder, go to <folder>/<sink>.jsonl as JSON lines.
#include <filesystem>
#include <string>

#include "services/records/JsonLinesRecorder.h"

namespace services::analytics {

class LocalAnalyticsSink {
public:
    static JsonLinesRecorder& Get(const std::string& name);
    // The folder of the JSON-lines files; empty (the default) keeps the records in memory only.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
};

} // namespace services::analytics
