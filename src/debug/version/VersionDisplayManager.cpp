/*
 * Fills the label's template from RuntimeVersionHelper and keeps one label per process through an
 * owner reference in the process context. Start claims that reference or destroys its own object,
 * then checks the build and the text element, and finally draws. OnEnable redraws only after a
 * complete Start, and OnDestroy gives the reference up so that a later label can claim it.
 */
#include "debug/version/VersionDisplayManager.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "debug/version/RuntimeVersionHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"

namespace debug {

namespace {

struct LabelOwner {
    engine::ObjectRef<VersionDisplayManager> owner;
};

engine::ObjectRef<VersionDisplayManager>& Owner() {
    return core::ProcessContext::Current().Get<LabelOwner>().owner;
}

void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains its own token cannot
    // loop forever.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

} // namespace

std::string VersionDisplayManager::Fill(std::string format) {
    ReplaceAll(format, "{framework}", RuntimeVersionHelper::GetKorvelFrameworkVersion());
    ReplaceAll(format, "{version}", RuntimeVersionHelper::GetAppVersion());
    ReplaceAll(format, "{build}", RuntimeVersionHelper::GetBuildNumber());
    return format;
}

void VersionDisplayManager::Start() {
    auto& owner = Owner();
    if (auto* current = owner.Get(); current && current != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Claimed before the checks below, so a label that disables itself still holds the ownership
    // until it is destroyed.
    owner = engine::ObjectRef<VersionDisplayManager>(this);
    if (showInDevelopmentOnly && !developmentBuild) {
        setEnabled(false);
        return;
    }
    if (!targetText) {
        core::Log::Warning("[VersionDisplayManager] No text element assigned; no version label.");
        setEnabled(false);
        return;
    }
    if (auto* canvas = GetComponentInParent<engine::Canvas>()) {
        // The object kept is the root above the canvas, so whatever else hangs under that root is
        // kept with it.
        if (persistAcrossScenes) engine::Object::DontDestroyOnLoad(canvas->transform().root().gameObject());
    } else {
        core::Log::Warning("[VersionDisplayManager] No Canvas found in parents. UI may not render.");
    }
    Refresh();
    initialized_ = true;
}

void VersionDisplayManager::OnEnable() {
    if (initialized_) Refresh();
}

void VersionDisplayManager::OnDestroy() {
    auto& owner = Owner();
    // A duplicate removed by Start never owned the reference and must not clear the real owner's.
    if (owner.Get() == this) owner = {};
}

void VersionDisplayManager::Refresh() {
    if (!targetText) return;
    targetText->setText(Fill(format));
    targetText->ForceMeshUpdate();
}

} // namespace debug
