/*
 * Runs Dear ImGui inside one engine graphic: while open, each update feeds engine input in, builds
 * the option window and copies the resulting triangles out. Awake has to come first, as it makes
 * the context and the font texture; Frame does nothing without a context and a registry. Frame
 * draws the options under expanded headers and stores the triangles, which BuildPixelMesh later
 * turns into an engine mesh. ImGui counts y downwards and the engine upwards, so positions and
 * texture rows are flipped wherever they cross.
 */
#include "debug/panel/DeveloperPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <filesystem>

#include "core/log/Log.h"
#include "debug/options/DebugOptionRegistry.h"
#include "engine/app/Screen.h"
#include "engine/assets/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/render/MeshBatch.h"
#include "engine/ui/RectTransform.h"

namespace debug {

namespace {

// Debian's fonts-dejavu-core, the game's own font.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 34.0f;
constexpr float kStyleScale = 2.4f;

using engine::input::Input;
using engine::input::KeyCode;

// ImGui's own current-context slot is process-wide: point it at this panel's for the call.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    // The destructor restores the earlier context on every way out of the scope, early returns and
    // exceptions included.
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

} // namespace

void DeveloperPanel::Awake() {
    Graphic::Awake();
    IMGUI_CHECKVERSION();
    // Saved before CreateContext, which makes the new context current itself when there was none;
    // read afterwards, it could be the panel's own.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing written beside the game
    io.LogFilename = nullptr;
    // KeyMap holds indices into KeysDown, which Frame fills by KeyCode number, so both sides must
    // use the same numbering.
    io.KeyMap[ImGuiKey_Backspace] = static_cast<int>(KeyCode::Backspace);
    io.KeyMap[ImGuiKey_Delete] = static_cast<int>(KeyCode::Delete);
    io.KeyMap[ImGuiKey_Enter] = static_cast<int>(KeyCode::Return);
    io.KeyMap[ImGuiKey_LeftArrow] = static_cast<int>(KeyCode::LeftArrow);
    io.KeyMap[ImGuiKey_RightArrow] = static_cast<int>(KeyCode::RightArrow);
    io.KeyMap[ImGuiKey_UpArrow] = static_cast<int>(KeyCode::UpArrow);
    io.KeyMap[ImGuiKey_DownArrow] = static_cast<int>(KeyCode::DownArrow);
    io.KeyMap[ImGuiKey_Home] = static_cast<int>(KeyCode::Home);
    io.KeyMap[ImGuiKey_End] = static_cast<int>(KeyCode::End);
    io.KeyMap[ImGuiKey_Escape] = static_cast<int>(KeyCode::Escape);
    ImGui::StyleColorsDark();
    // This scales paddings and spacings but not text, whose size comes from kFontPixels.
    ImGui::GetStyle().ScaleAllSizes(kStyleScale);
    MakeFontTexture();
    ImGui::SetCurrentContext(previous);
}

// Needs the panel's context to be current, because the font atlas is reached through its io.
void DeveloperPanel::MakeFontTexture() {
    ImGuiIO& io = ImGui::GetIO();
    std::error_code ec;
    // With an error_code, exists returns false instead of throwing, so a failed check also ends at
    // the built-in font.
    if (std::filesystem::exists(kFontPath, ec)) {
        io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
    } else {
        core::Log::Warning(std::string("DeveloperPanel: no font at ") + kFontPath + "; the built-in one, scaled");
        ImFontConfig config;
        config.SizePixels = kFontPixels;
        io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Builds the atlas from the fonts added so far, so it must follow them. The pixels stay owned
    // by the atlas and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    fontTexture_ = engine::Texture2D::Create(width, height);
    fontTexture_->name = "DeveloperPanelFont";
    std::vector<engine::Color32> rows(static_cast<std::size_t>(width) * height);
    // ImGui's rows run top first, the engine's bottom first.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            // With a height of 4, ImGui's row 0 lands in row 3. BuildPixelMesh flips v to match.
            rows[static_cast<std::size_t>(height - 1 - y) * width + x] = engine::Color32{p[0], p[1], p[2], p[3]};
        }
    fontTexture_->SetPixels32(rows);
    fontTexture_->Apply();
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_->id())));
}

void DeveloperPanel::OnDestroy() {
    if (context_) ImGui::DestroyContext(context_);
    // The null makes any later Frame return at once.
    context_ = nullptr;
}

// Frame can call back in here with false when the window's close button was pressed; that path
// starts no further Frame, so the recursion ends.
void DeveloperPanel::SetOpen(bool open) {
    if (open_ == open) return;
    open_ = open;
    core::Log::Info(open ? "DeveloperPanel: open" : "DeveloperPanel: closed");
    if (open) Frame(); // shows at once, also in a screenshot taken this frame
    SetVerticesDirty();
}

void DeveloperPanel::Update() {
    if (Input::GetKeyDown(KeyCode::Tab)) {
        Toggle();
        Input::MarkKeyboardUsed();
        // Opening has already run Frame inside SetOpen, so going on would build a second ImGui
        // frame in the same update.
        return;
    }
    if (open_) Frame();
}

void DeveloperPanel::Frame() {
    if (!context_ || !registry_) return;
    ContextScope scope(context_);
    ImGuiIO& io = ImGui::GetIO();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    screenHeight_ = engine::Screen::height();
    io.DisplaySize = ImVec2(width, height);
    // ImGui asserts that time advances between frames, so a zero delta is raised to 0.0001
    // seconds.
    io.DeltaTime = std::max(1e-4f, static_cast<float>(engine::Time::unscaledDeltaTime()));
    const engine::Vector2 pointer = Input::mousePosition();
    // On a screen 1000 pixels high, an engine y of 900 becomes 100 from the top.
    io.MousePos = ImVec2(pointer.x, height - pointer.y);
    io.MouseDown[0] = Input::GetMouseButton(0);
    for (int key = 0; key < static_cast<int>(KeyCode::Count); ++key)
        io.KeysDown[key] = Input::GetKey(static_cast<KeyCode>(key));
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    // WantTextInput still describes the previous ImGui frame here, since NewFrame has not run yet.
    if (io.WantTextInput && !Input::inputString().empty()) {
        io.AddInputCharactersUTF8(Input::inputString().c_str());
        Input::MarkKeyboardUsed();
    }

    // Cleared for each frame, so options under a collapsed header have no rectangle and
    // ItemScreenRect returns none for them.
    itemRects_.clear();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(24, 24), ImGuiCond_Appearing);
    // Leaves a 24-pixel margin at each side: a 1080 by 1920 screen gives 1032 by 1440. The
    // condition keeps later frames from undoing a move or resize by the tester.
    ImGui::SetNextWindowSize(ImVec2(width - 48, height * 0.75f), ImGuiCond_Appearing);
    bool keepOpen = true;
    if (ImGui::Begin(WindowTitle, &keepOpen)) {
        bool first = true;
        for (const auto& category : registry_->Categories()) {
            if (ImGui::CollapsingHeader(category.c_str(), first ? ImGuiTreeNodeFlags_DefaultOpen : 0)) {
                // The sets are asked again per category, so a scene closed meanwhile drops out cleanly.
                const auto sets = registry_->Sets();
                // The local list of shared pointers keeps these options alive while one runs, even
                // if its action closes the scene they came from.
                for (const auto& set : sets)
                    for (const auto& option : set->Options())
                        if (option.category == category) DrawOption(option);
            }
            first = false;
        }
        if (!registry_->lastError().empty()) {
            ImGui::Separator();
            ImGui::TextColored(ImVec4(0.95f, 0.35f, 0.35f, 1), "%s", registry_->lastError().c_str());
        }
    }
    // Read before End, while the panel is still ImGui's current window. IsRaycastLocationValid
    // tests the pointer against these values.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    windowX_ = pos.x;
    windowY_ = pos.y;
    windowW_ = size.x;
    windowH_ = size.y;
    // ImGui requires End whatever Begin returned, so it stands outside the if.
    ImGui::End();
    ImGui::Render();
    CopyDrawData();
    // Closing waits until Render has completed the frame that NewFrame began.
    if (!keepOpen) SetOpen(false);
}

// Apart from text, a value is read afresh each frame into a local, edited there by the widget and
// written back only on a change. Getters and setters go through Run, so a getter that throws
// leaves the local at false or 0 and the rest of the panel still draws.
void DeveloperPanel::DrawOption(const DebugOption& option) {
    // ImGui derives widget identity from the label, so the category keeps "A/Reset" and "B/Reset"
    // apart.
    ImGui::PushID((option.category + "/" + option.name).c_str());
    const char* label = option.name.c_str();
    const bool readOnly = option.readOnly();
    auto& registry = *registry_;
    switch (option.kind) {
    case DebugOptionKind::Button:
        if (ImGui::Button(label)) registry.Run(option, option.press);
        break;
    case DebugOptionKind::Flag: {
        bool value = false;
        registry.Run(option, [&] { value = option.getFlag(); });
        // On a read-only flag a click changes just the local copy, which the next frame reads
        // again from the option.
        if (ImGui::Checkbox(label, &value) && !readOnly) registry.Run(option, [&] { option.setFlag(value); });
        break;
    }
    case DebugOptionKind::Text: {
        // The field keeps what is being typed; when not being typed into it follows the option.
        const std::string key = option.category + "/" + option.name;
        auto found = textEdits_.find(key);
        if (found == textEdits_.end()) {
            found = textEdits_.emplace(key, std::string()).first;
            // Fills a new entry before InputText first draws it, so the field does not start out
            // blank.
            registry.Run(option, [&] { found->second = option.getText(); });
        }
        auto& text = found->second;
        const bool edited =
            ImGui::InputText(label, &text, readOnly ? ImGuiInputTextFlags_ReadOnly : ImGuiInputTextFlags_None);
        // This field reports every edit, so setText runs per keystroke, unlike the number and
        // integer input fields, which ask for Enter.
        if (edited && !readOnly) registry.Run(option, [&] { option.setText(text); });
        // IsItemActive refers to the last widget submitted, so it has to follow InputText with no
        // other widget between.
        if (!ImGui::IsItemActive()) registry.Run(option, [&] { text = option.getText(); });
        break;
    }
    case DebugOptionKind::Number: {
        double value = 0;
        registry.Run(option, [&] { value = option.getNumber(); });
        // The widgets edit a float, so an edited 0.1 is stored as about 0.1000000015. Drawing
        // alone writes nothing back and leaves the option's double untouched.
        float shown = static_cast<float>(value);
        bool edited = false;
        if (readOnly)
            ImGui::Text("%s: %.2f", label, value);
        else if (option.maximum > option.minimum)
            edited = ImGui::SliderFloat(label, &shown, static_cast<float>(option.minimum),
                                        static_cast<float>(option.maximum));
        else
            edited = ImGui::InputFloat(label, &shown, 0, 0, "%.2f", ImGuiInputTextFlags_EnterReturnsTrue);
        if (edited) registry.Run(option, [&] { option.setNumber(shown); });
        break;
    }
    case DebugOptionKind::Integer: {
        int value = 0;
        registry.Run(option, [&] { value = option.getInteger(); });
        if (readOnly)
            ImGui::Text("%s: %d", label, value);
        else if (ImGui::InputInt(label, &value, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue))
            registry.Run(option, [&] { option.setInteger(value); });
        break;
    }
    case DebugOptionKind::Choice: {
        int index = 0;
        registry.Run(option, [&] { index = option.getInteger(); });
        // An index outside the list, such as -1, gives an empty preview and no highlighted entry
        // instead of reading past the vector.
        const char* preview =
            index >= 0 && index < static_cast<int>(option.choices.size()) ? option.choices[index].c_str() : "";
        if (ImGui::BeginCombo(label, preview)) {
            for (int i = 0; i < static_cast<int>(option.choices.size()); ++i)
                if (ImGui::Selectable(option.choices[i].c_str(), i == index) && !readOnly)
                    registry.Run(option, [&] { option.setInteger(i); });
            ImGui::EndCombo();
        }
        break;
    }
    }
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    itemRects_[option.category + "/" + option.name] = engine::Rect(min.x, min.y, max.x - min.x, max.y - min.y);
    ImGui::PopID();
}

std::optional<engine::Rect> DeveloperPanel::ItemScreenRect(const std::string& category, const std::string& name) const {
    if (!open_) return std::nullopt;
    const auto found = itemRects_.find(category + "/" + name);
    if (found == itemRects_.end()) return std::nullopt;
    const engine::Rect& r = found->second;
    // Uses the height of the frame that drew the widget, so both belong together after a resize.
    // With height 1000, a widget at y 100 and 50 high gets a bottom edge at 850.
    return engine::Rect(r.x, static_cast<float>(screenHeight_) - r.y - r.height, r.width, r.height);
}

// ImGui's draw data lasts only until its next frame, so the triangles are copied, which also lets
// BuildPixelMesh work without the context. Each triangle gets three vertices of its own, so shared
// corners are duplicated and the indices simply run 0, 1, 2 and on.
void DeveloperPanel::CopyDrawData() {
    vertices_.clear();
    indices_.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList* list = data->CmdLists[l];
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;
            const ImVec4 clip = cmd.ClipRect;
            for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
                const ImDrawVert* corner[3];
                float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
                for (int k = 0; k < 3; ++k) {
                    // Index values are relative to the command's VtxOffset, and its own indices
                    // start at IdxOffset; both must be added to reach the right vertex.
                    corner[k] = &list->VtxBuffer[cmd.VtxOffset + list->IdxBuffer[cmd.IdxOffset + i + k]];
                    minX = std::min(minX, corner[k]->pos.x);
                    minY = std::min(minY, corner[k]->pos.y);
                    maxX = std::max(maxX, corner[k]->pos.x);
                    maxY = std::max(maxY, corner[k]->pos.y);
                }
                // The renderer clips per graphic, not per triangle: a triangle that leaves its clip
                // rectangle (text scrolled out of a window) is dropped whole.
                constexpr float slack = 1.5f;
                // The clip rectangle holds left, top, right and bottom in x, y, z and w. With a
                // top of 100, a triangle starting at 99 stays and one starting at 98 is dropped.
                if (minX < clip.x - slack || minY < clip.y - slack || maxX > clip.z + slack || maxY > clip.w + slack)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    indices_.push_back(static_cast<int>(vertices_.size()));
                    vertices_.push_back({corner[k]->pos.x, corner[k]->pos.y, corner[k]->uv.x, corner[k]->uv.y,
                                         corner[k]->col});
                }
            }
        }
    }
}

void DeveloperPanel::BuildPixelMesh(float pixelsPerUnit, std::vector<engine::MeshBatch>& out) const {
    if (!open_ || indices_.empty() || pixelsPerUnit <= 0) return;
    const engine::Rect rect = rectTransform().rect();
    engine::MeshBatch batch;
    // One texture serves the whole batch, since ImGui's solid shapes sample a white spot in the
    // font atlas. The commands' own texture ids are not read, so a widget showing another image
    // would need a batch of its own.
    batch.texture = fontTexture_->view();
    batch.source = fontTexture_.get();
    batch.vertices.reserve(vertices_.size());
    for (const Vertex& v : vertices_) {
        // Red sits in the lowest byte: 0xFF0000FF unpacks to opaque red.
        const engine::Color colour = engine::Color32{static_cast<std::uint8_t>(v.colour & 0xFF),
                                                     static_cast<std::uint8_t>((v.colour >> 8) & 0xFF),
                                                     static_cast<std::uint8_t>((v.colour >> 16) & 0xFF),
                                                     static_cast<std::uint8_t>((v.colour >> 24) & 0xFF)}
                                         .ToColor();
        // Pixels are measured from the rectangle's top-left corner: at 2 pixels per unit, x 100
        // lies 50 units right of the left edge.
        batch.vertices.push_back({{rect.xMin() + v.x / pixelsPerUnit, rect.yMax() - v.y / pixelsPerUnit, 0},
                                  colour,
                                  {v.u, 1.0f - v.v}});
    }
    batch.indices = indices_;
    out.push_back(std::move(batch));
}

bool DeveloperPanel::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera*) const {
    if (!open_) return false;
    const float x = screenPoint.x;
    // Flipped to ImGui's y so that it compares directly with the stored window bounds.
    const float y = static_cast<float>(screenHeight_) - screenPoint.y;
    return x >= windowX_ && x <= windowX_ + windowW_ && y >= windowY_ && y <= windowY_ + windowH_;
}

} // namespace debug
