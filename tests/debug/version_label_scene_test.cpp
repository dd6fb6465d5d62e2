// The build-version label: its template filled from the build's version file or the fallbacks, and
// one label per process.
#include <fstream>

#include <gtest/gtest.h>

#include "debug/version/RuntimeVersionHelper.h"
#include "debug/version/VersionDisplayManager.h"
#include "engine/app/Application.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuild.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// The version data and the path to it are held statically by the helper, so each test sets the
// path itself before it asks for a value.
class VersionLabelTest : public testsupport::SceneFixture {
protected:
    void WriteVersionFile(const std::string& json) {
        // The stream closes at the end of this statement, so the file is complete before the
        // helper learns its path.
        std::ofstream(folder.path() / "build_version_cache.json") << json;
        debug::RuntimeVersionHelper::SetResourcePath(folder.path() / "build_version_cache.json");
    }
    // The text starts as "before", which lets a test tell an untouched label from a filled one.
    // The target and the build flag are set before a frame runs, because the label does its work
    // then.
    debug::VersionDisplayManager& MakeLabel(const std::string& name, bool developmentBuild = true) {
        auto& canvas = engine::GameObject::Create(name + "Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& text = engine::MakeLabel(name, canvas.transform(), "before", {0, 0}, {600, 40}, 20,
                                       engine::Color::white());
        auto& label = text.gameObject().AddComponent<debug::VersionDisplayManager>();
        label.targetText = &text;
        label.developmentBuild = developmentBuild;
        return label;
    }

    test::TempFolder folder;
};

TEST_F(VersionLabelTest, TheDefaultTemplateReadsTheBuildsVersions) {
    WriteVersionFile(R"({"frameworkVersion": "2.1.0", "buildVersion": "1.4", "buildNumber": "87"})");
    auto& label = MakeLabel("Version");
    RunFrames(1);
    // The default template puts the framework version first, then the build version, with the
    // build number in brackets.
    EXPECT_EQ(label.targetText->text(), "2.1.0 | 1.4 (87)");
    EXPECT_TRUE(label.initialized());
}

TEST_F(VersionLabelTest, WithoutTheFileTheFallbacksShowAndTheFileIsNotLookedForAgain) {
    // The path is set but no file is there yet, so the first read finds nothing.
    debug::RuntimeVersionHelper::SetResourcePath(folder.path() / "build_version_cache.json");
    engine::Application::SetVersion("3.0.1");
    // The version falls back to the application's own, 3.0.1, while the other two values become
    // "Unknown".
    EXPECT_EQ(debug::VersionDisplayManager::Fill(debug::VersionDisplayManager::DefaultFormat),
              "Unknown | 3.0.1 (Unknown)");
    std::ofstream(folder.path() / "build_version_cache.json") << R"({"buildNumber": "9"})";
    // The file exists by now and holds 9, but the failed read is remembered, so the answer stays
    // the same.
    EXPECT_EQ(debug::RuntimeVersionHelper::GetBuildNumber(), "Unknown");
    EXPECT_EQ(debug::RuntimeVersionHelper::GetBuildTimestamp(), "Unknown");
}

TEST_F(VersionLabelTest, TokensAreReplacedEveryTimeTheyComeAndAnEmptyValueStaysEmpty) {
    WriteVersionFile(R"({"frameworkVersion": "", "buildVersion": "1.4", "buildNumber": 87})");
    EXPECT_EQ(debug::VersionDisplayManager::Fill("no tokens"), "no tokens");
    // An empty framework version counts as present and leaves the brackets empty instead of
    // bringing in the fallback.
    EXPECT_EQ(debug::VersionDisplayManager::Fill("{version}/{version} [{framework}] {build}"),
              "1.4/1.4 [] Unknown"); // a number is not text: absent
}

TEST_F(VersionLabelTest, OutsideADevelopmentBuildTheLabelDisablesItselfAndWritesNothing) {
    WriteVersionFile(R"({"frameworkVersion": "2.1.0", "buildVersion": "1.4", "buildNumber": "87"})");
    // The file is complete, so the flag is the sole reason for the label to stay as it was.
    auto& label = MakeLabel("Version", false);
    RunFrames(1);
    EXPECT_FALSE(label.enabled());
    EXPECT_EQ(label.targetText->text(), "before");
}

TEST_F(VersionLabelTest, ASecondLabelRemovesItselfAndTheFirstKeepsTheLabel) {
    WriteVersionFile(R"({"frameworkVersion": "2.1.0", "buildVersion": "1.4", "buildNumber": "87"})");
    auto& first = MakeLabel("First");
    // The first label gets a frame to take its place before the second one is made.
    RunFrames(1);
    // Held through an ObjectRef because the label destroys itself; a plain reference would dangle,
    // while Get then returns null.
    engine::ObjectRef<debug::VersionDisplayManager> second(MakeLabel("Second"));
    RunFrames(2);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(first.targetText->text(), "2.1.0 | 1.4 (87)");
}

} // namespace
