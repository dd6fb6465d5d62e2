// pellum-settings validate FILE [--secrets SECRETS]
// pellum-settings import-csv CSV SETTINGS_FILE [--secrets SECRETS]
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "core/context/ProcessContext.h"
#include "framework/settings/SettingsTool.h"

// Parses one subcommand and hands its paths to SettingsTool, whose return value becomes the exit
// code and whose report goes to standard output.
int main(int argc, char** argv) {
    core::ProcessContext context;
    CLI::App app{"Validates the framework settings and imports an SDK key sheet into them"};
    // Exactly one subcommand must be given, which is why a plain test for validate is enough
    // below: otherwise it was import-csv.
    app.require_subcommand(1);

    // CLI11 keeps references to these strings and fills them during the parse, so they must live
    // until it is done.
    std::string validateFile, validateSecrets;
    auto* validate = app.add_subcommand("validate", "Check the required fields; secrets are shown masked");
    validate->add_option("FILE", validateFile, "settings file (JSON)")->required();
    validate->add_option("--secrets", validateSecrets, "secrets file (default: secrets.json beside FILE)");

    std::string csvFile, settingsFile, importSecrets;
    auto* import = app.add_subcommand("import-csv", "Fill SDK keys and reach events from a key sheet");
    import->add_option("CSV", csvFile, "key sheet: Type,Data,Platform,Value")->required();
    import->add_option("SETTINGS_FILE", settingsFile, "settings file to update (created when missing)")
        ->required();
    import->add_option("--secrets", importSecrets,
                       "secrets file (default: secrets.json beside SETTINGS_FILE)");

    // On help or a parse error this macro returns from main, so the code below runs only with the
    // required arguments present.
    CLI11_PARSE(app, argc, argv);

    // An omitted option leaves its string empty. Turning that into nullopt lets the tool tell "not
    // given" from a path and fall back to its default.
    const auto optionalPath = [](const std::string& p) -> std::optional<std::filesystem::path> {
        if (p.empty()) return std::nullopt;
        return std::filesystem::path(p);
    };
    if (*validate)
        return framework::SettingsTool::Validate(validateFile, optionalPath(validateSecrets), std::cout);
    return framework::SettingsTool::ImportCsv(csvFile, settingsFile, optionalPath(importSecrets), std::cout);
}
