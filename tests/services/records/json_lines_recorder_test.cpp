#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "services/records/JsonLinesRecorder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Kinds(const fs::path& file) {
    std::vector<std::string> kinds;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        kinds.push_back(core::ParseJson(line).value->at("kind").get<std::string>());
    return kinds;
}

// The folder is made once, not before every line: one taken away while the game runs is made again,
// and the lines after it are not lost.
TEST(JsonLinesRecorderTest, TheFolderIsMadeOwnerOnlyAndAgainWhenItGoes) {
    test::TempFolder folder;
    const fs::path file = folder.path() / "data" / "analytics" / "events.jsonl";
    services::JsonLinesRecorder recorder;
    recorder.SetFile(file);
    recorder.Append("one");
    recorder.Append("two");
    EXPECT_EQ(Kinds(file), (std::vector<std::string>{"one", "two"}));
    struct stat info {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    fs::remove_all(folder.path() / "data");
    recorder.Append("three");
    EXPECT_EQ(Kinds(file), (std::vector<std::string>{"three"}));
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A new file in another folder gets its folder too.
    const fs::path other = folder.path() / "other" / "events.jsonl";
    recorder.SetFile(other);
    recorder.Append("four");
    EXPECT_EQ(Kinds(other), (std::vector<std::string>{"four"}));
    EXPECT_EQ(recorder.Records().size(), 4u);
}

} // namespace
