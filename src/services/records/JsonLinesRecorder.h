#pragma once
// A record of what a local stand-in received: every record is kept in memory (the last few thousand,
// for tests) and, once a file is named, appended to it as one JSON line, so a person can read it. The
// file is owner-only: what stand-ins receive can carry device identifiers.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>

#include "core/json/Json.h"

namespace services {

class JsonLinesRecorder {
public:
    static constexpr std::size_t MaxKeptRecords = 5000;

    // Empty: memory only.
    void SetFile(std::filesystem::path file);
    const std::filesystem::path& File() const { return file_; }

    // Appends one record: `kind` and the record's own members, stamped with the time in milliseconds
    // since 1970.
    void Append(const std::string& kind, core::Json members = core::Json::object());

    const std::deque<core::Json>& Records() const { return records_; }
    // The records of one kind, oldest first.
    std::deque<core::Json> Records(const std::string& kind) const;
    void Clear() { records_.clear(); }

private:
    void WriteLine(const std::string& line);
    bool MakeFolder();

    std::filesystem::path file_;
    std::deque<core::Json> records_;
    bool failureReported_ = false;
    bool folderMade_ = false;
};

} // namespace services
