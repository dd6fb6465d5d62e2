#pragma once
// The build-version label: the framework version, the app version and the build number filled into
// a template and written into a text element. One label owns the process; a later one (a scene that
// brings its own) removes itself. Shown only in development builds unless told otherwise.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace debug {

class VersionDisplayManager final : public engine::Component {
public:
    static constexpr const char* DefaultFormat = "{framework} | {version} ({build})";

    engine::Text* targetText = nullptr;
    bool showInDevelopmentOnly = true;
    bool persistAcrossScenes = true;
    std::string format = DefaultFormat;
    // Whether this is a development build (only those compile the label in, so true unless a test
    // says otherwise).
    bool developmentBuild = true;

    // Rewrites the label.
    void Refresh();
    bool initialized() const { return initialized_; }
    // The template with its tokens replaced.
    static std::string Fill(std::string format);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool initialized_ = false;
};

} // namespace debug
