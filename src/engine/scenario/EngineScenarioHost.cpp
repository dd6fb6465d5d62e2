/*
 * Carries out scenario commands against the running engine. Points in canvas units are scaled to
 * the screen and handed to the synthetic input, while objects are looked up afresh among the
 * world's live objects for each command, so no object pointer is kept between commands. Where a
 * command can fail, the reason comes back as text and empty text stands for success. Key and Type
 * note the keyboard use count before they send, and KeyboardTaken compares against it, so it has
 * to be asked after the frames in which the input is delivered.
 */
#include "engine/scenario/EngineScenarioHost.h"

#include <filesystem>
#include <sstream>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/compose/RenderSystem.h"
#include "engine/files/Files.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/SyntheticInput.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::scenario {
namespace {
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

// Each axis is scaled on its own: on a 540x1920 screen the canvas point (540, 960) becomes (270,
// 960).
Vector2 CanvasToScreen(Vector2 p) {
    return {p.x * static_cast<float>(Screen::width()) / kReferenceWidth,
            p.y * static_cast<float>(Screen::height()) / kReferenceHeight};
}

// Depth first, an object's line before those of its children, with no filter on the active flag,
// so inactive branches are written too.
void Walk(Transform& t, std::ostringstream& out) {
    GameObject& go = t.gameObject();
    out << EngineScenarioHost::PathOf(go) << (go.activeInHierarchy() ? " active" : " inactive");
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
        // In screen pixels (y up), whatever the canvas's scale: its lower-left corner and its size.
        const auto c = rt->GetWorldCorners();
        // Corner 2 lies opposite corner 0, so their difference is the size: (100,200) and
        // (300,260) print as 100.0,200.0 200.0x60.0.
        out << fmt::format(" rect=({:.1f},{:.1f} {:.1f}x{:.1f})", c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
    }
    if (auto* text = go.GetComponent<Text>()) out << " text=\"" << text->text() << "\"";
    if (auto* mesh = go.GetComponent<TextMesh>()) out << " text=\"" << mesh->text() << "\"";
    if (auto* graphic = go.GetComponent<Graphic>()) {
        const auto c = graphic->color();
        out << fmt::format(" color=({:.3f},{:.3f},{:.3f},{:.3f})", c.r, c.g, c.b, c.a);
    }
    out << "\n";
    for (Transform* child : t.children()) Walk(*child, out);
}
} // namespace

std::string EngineScenarioHost::PathOf(const GameObject& object) {
    std::string path;
    // Climbs to the root and puts each name in front: "/Play", then "/Panel/Play", then
    // "/Canvas/Panel/Play".
    for (const Transform* t = &object.transform(); t; t = t->parent()) path = "/" + t->gameObject().name() + path;
    return path;
}

bool EngineScenarioHost::HasPath(const GameObject& object, std::string_view path) {
    // PathOf(object) == path, read from the object upwards without building the path: a wait polls
    // every live object every frame, and nearly all of them fail on their own name.
    std::size_t end = path.size();
    // `end` is the length of the path not matched yet. For "/Canvas/Play" (12 characters), "Play"
    // starts at 8 with its slash at 7, so end becomes 7; "Canvas" starts at 1 with its slash at 0,
    // so end becomes 0.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const std::string& name = t->gameObject().name();
        // The extra one is for the slash. Without this check the subtraction below could wrap
        // around, and path[start - 1] could read before the beginning.
        if (end < name.size() + 1) return false;
        const std::size_t start = end - name.size();
        if (path.compare(start, name.size(), name) != 0 || path[start - 1] != '/') return false;
        end = start - 1;
    }
    // Anything left over names ancestors the object does not have.
    return end == 0;
}

GameObject* EngineScenarioHost::Find(const std::string& target) {
    if (!World::HasCurrent()) return nullptr;
    GameObject* inactiveMatch = nullptr;
    const bool byPath = target.find('/') != std::string::npos;
    // Paths count from the root, so "Canvas/Play" is read as "/Canvas/Play". A target with no
    // slash at all is compared with the bare name instead.
    const std::string wanted = byPath && target[0] != '/' ? "/" + target : target;
    for (GameObject* go : World::Current().LiveObjects()) {
        const bool match = byPath ? HasPath(*go, wanted) : go->name() == target;
        if (!match) continue;
        // An active match ends the search; the first inactive one is only remembered, in case no
        // active one follows.
        if (go->activeInHierarchy()) return go;
        if (!inactiveMatch) inactiveMatch = go;
    }
    return inactiveMatch;
}

std::string EngineScenarioHost::DumpTree() {
    std::ostringstream out;
    if (!World::HasCurrent()) return {};
    // Only roots start a walk. The others are reached through their parents, so starting from them
    // too would list them twice.
    for (GameObject* go : World::Current().LiveObjects())
        if (!go->transform().parent()) Walk(go->transform(), out);
    return out.str();
}

std::string EngineScenarioHost::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_relative() && !outputDir_.empty()) p = std::filesystem::path(outputDir_) / p;
    return p.string();
}

std::string EngineScenarioHost::Tap(const std::string& target) {
    GameObject* go = Find(target);
    if (!go) return "no object '" + target + "'";
    if (!go->activeInHierarchy()) return "'" + target + "' is inactive";
    // TapObject reports nothing back here, so the reasons a tap cannot work are checked before it
    // is sent.
    if (!input::SyntheticInput::ScreenCenterOf(*go)) return "'" + target + "' has no place on screen";
    input::SyntheticInput::TapObject(*go);
    return {};
}

std::string EngineScenarioHost::TapAt(Vector2 canvasPoint) {
    input::SyntheticInput::TapScreen(CanvasToScreen(canvasPoint));
    return {};
}

std::string EngineScenarioHost::Drag(Vector2 from, Vector2 to, int frames) {
    input::SyntheticInput::Drag(CanvasToScreen(from), CanvasToScreen(to), frames);
    return {};
}

// Call this before sending: a count read afterwards might already include the use that
// KeyboardTaken looks for.
void EngineScenarioHost::AwaitKeyboardUse(std::string what) {
    keyboardSent_ = std::move(what);
    keyboardUsesBefore_ = input::Input::keyboardUseCount();
}

std::string EngineScenarioHost::Key(const std::string& name) {
    auto key = input::KeyCodeFromName(name);
    if (!key) return "unknown key '" + name + "'";
    AwaitKeyboardUse("the key '" + name + "'");
    input::SyntheticInput::PressKey(*key);
    return {};
}

std::string EngineScenarioHost::Type(const std::string& text) {
    AwaitKeyboardUse("the text '" + text + "'");
    input::SyntheticInput::TypeText(text);
    return {};
}

std::string EngineScenarioHost::KeyboardTaken() {
    // The count does not tell which key was used, so any use since the last Key or Type is enough.
    if (input::Input::keyboardUseCount() > keyboardUsesBefore_) return {};
    return "nothing on screen took " + keyboardSent_;
}

void EngineScenarioHost::SetNetwork(bool on) {
    Application::SetInternetReachability(on ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable);
}

void EngineScenarioHost::SetBackground(bool background) {
    if (background) {
        Application::RaisePause(true);
        Application::RaiseFocus(false);
    } else {
        Application::RaiseFocus(true);
        Application::RaisePause(false);
    }
}

void EngineScenarioHost::AdvanceClock(double seconds) {
    auto& clock = FrameLoop::Current().clock();
    // The cast brings fractional seconds to the tick of UtcTime, a conversion that is not implicit
    // when ticks are whole numbers.
    clock.SetUtcStart(clock.utcNow() + std::chrono::duration_cast<core::UtcTime::duration>(
                                           std::chrono::duration<double>(seconds)));
}

std::string EngineScenarioHost::Screenshot(const std::string& path) {
    if (!RenderSystem::HasCurrent()) return "no renderer";
    const std::string target = Resolve(path);
    std::error_code ec;
    // The error_code overload keeps a failure here from throwing; the result is whatever the
    // renderer then reports for the file.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    return RenderSystem::Current().Screenshot(target);
}

std::string EngineScenarioHost::Dump(const std::string& path) {
    const std::string target = Resolve(path);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
    // Without a world the dump is empty text, and that is still written as a file.
    return Files::WriteAtomic(target, DumpTree()) ? std::string() : "could not write " + target;
}

std::optional<bool> EngineScenarioHost::IsActive(const std::string& target) {
    GameObject* go = Find(target);
    // No value means that no such object exists, which the expectations report differently from an
    // inactive one.
    if (!go) return std::nullopt;
    return go->activeInHierarchy();
}

std::optional<std::string> EngineScenarioHost::TextOf(const std::string& target) {
    GameObject* go = Find(target);
    if (!go) return std::nullopt;
    if (auto* text = go->GetComponent<Text>()) return text->text();
    if (auto* mesh = go->GetComponent<TextMesh>()) return mesh->text();
    // Lets a target such as a button answer with the label of a child. The object's own Text and
    // TextMesh come first, and inactive children are left out.
    if (auto* text = go->GetComponentInChildren<Text>(false)) return text->text();
    return std::nullopt;
}

std::string EngineScenarioHost::Hook(const std::string& name, const std::vector<std::string>& args) {
    auto it = hooks_.find(name);
    if (it == hooks_.end()) return "no test hook '" + name + "'";
    // A std::exception becomes the command's failure text, so the scenario can go on. This covers
    // a hook added as an empty std::function too, since calling it throws std::bad_function_call.
    try {
        return it->second(args);
    } catch (const std::exception& e) {
        return "the hook '" + name + "' failed: " + e.what();
    }
}

} // namespace engine::scenario
