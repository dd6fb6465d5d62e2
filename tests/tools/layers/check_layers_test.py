#!/usr/bin/env python3
"""The layer check: how it reads a header, and which includes it lets through."""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(ROOT, "tools", "layers"))

import check_layers  # noqa: E402


class Classify(unittest.TestCase):
    def test_kinds_of_header(self):
        cases = [
            ("ui/IPanel.h", "class IPanel { public: virtual ~IPanel() = default; virtual void Show() = 0; };",
             "interface"),
            ("level/LevelPorts.h", "class ILevelWords { public: virtual int Count() = 0; };", "port"),
            ("board/BoardSignals.h", "struct TextButtonClickSignal { char16_t letter = 0; };", "signal"),
            ("foundation/game/GameStateSignal.h", "struct GameStateSignal { int state; };", "signal"),
            # Plain records: public data, constructors, operators, const helpers, readers and writers.
            ("level/TileDefinition.h", """
                namespace level {
                enum class TileStatus { None = 0, Wrong = 1 };
                struct TileDefinition {
                    TileDefinition() = default;
                    TileDefinition(char16_t c, TileStatus s, std::int32_t i) : status(s), character(c), index(i) {}
                    TileStatus status = TileStatus::None;
                    char16_t character = 0;
                    std::int32_t index{0};
                    friend bool operator==(const TileDefinition&, const TileDefinition&) = default;
                };
                core::Json ToJson(const TileDefinition& tile);
                TileDefinition TileFromJson(const core::Json& json);
                }""", "record"),
            ("board/boosters/BoosterData.h", """
                struct BoosterDataBase { std::int32_t unlockLevel = 0; virtual ~BoosterDataBase() = default; };
                struct HintBoosterData : BoosterDataBase {};
                void ReadJson(const core::JsonReader& reader, HintBoosterData& value);""", "record"),
            ("level/LevelBase.h", """
                class LevelBase {
                public:
                    LevelBase(std::string id, const core::Json& fields);
                    std::string Id;
                    std::function<void()> onChange;
                    std::vector<int> steps = {1, 2};
                    int Count() const { return static_cast<int>(steps.size()); }
                };""", "record"),
            ("ads/Conditions.h", "class Conditions { public: enum class Placement { Cold = 0 }; };", "record"),
            ("level/LevelType.h", "enum class LevelType { Default = 0 }; std::string_view ToString(LevelType t);",
             "record"),
            # Free functions that are not readers or writers.
            ("level/LevelText.h", "namespace level { std::string ToUtf8(std::u16string_view text); }", "functions"),
            ("board/keyboard/KeyboardBuilder.h",
             "namespace board { engine::RectTransform& BuildKeyboard(engine::Transform& p, core::DiContainer& c); }",
             "functions"),
            # Concrete: private state, behaviour, virtual functions, static functions, empty stand-ins.
            ("ui/theme/ThemeService.h", "class ThemeService { public: void SetTheme(int t); private: int t_; };",
             "concrete"),
            ("board/BoardInstaller.h", "struct BoardInstaller { static void Install(core::DiContainer& c); };",
             "concrete"),
            ("ui/panels/BasePanel.h", "struct BasePanel : engine::Component { int x = 0; };", "concrete"),
            ("ui/Thing.h", "struct Thing { int x = 0; virtual void Draw(); };", "concrete"),
            ("ui/Mutable.h", "struct Mutable { int x = 0; void Bump(); };", "concrete"),
            ("economy/InventoryService.h", "class InventoryService {};", "concrete"),
            ("level/Concrete.cpp", "int x;", "concrete"),
        ]
        for path, text, kind in cases:
            with self.subTest(path=path):
                self.assertEqual(check_layers.classify(path, text), kind)

    def test_comments_and_strings_do_not_count(self):
        text = """
            // class Hidden { virtual void Run(); };
            /* struct Other { void Mutate(); }; */
            struct Note { std::string text = "class X { virtual void f(); };"; char brace = '{'; };"""
        self.assertEqual(check_layers.classify("ui/Note.h", text), "record")


class Check(unittest.TestCase):
    RECORD = "struct Rec { int x = 0; };"
    CONCRETE = "class Svc { public: void Run(); private: int x_ = 0; };"
    INTERFACE = "class ISvc { public: virtual ~ISvc() = default; virtual void Run() = 0; };"

    def problems(self, files, allowed=frozenset()):
        return check_layers.check(files, allowed)[0]

    def test_what_each_direction_may_include(self):
        lower = {"foundation/Rec.h": self.RECORD, "foundation/Svc.h": self.CONCRETE,
                 "foundation/ISvc.h": self.INTERFACE}
        higher = {"level/Rec.h": self.RECORD, "level/Svc.h": self.CONCRETE, "level/ISvc.h": self.INTERFACE,
                  "level/LevelSignals.h": "struct PlayedSignal { int row = 0; };"}
        peer = {"cloud/Rec.h": self.RECORD, "cloud/Svc.h": self.CONCRETE, "cloud/ISvc.h": self.INTERFACE}
        cases = [
            ("foundation/Svc.h", True),     # downwards anything
            ("foundation/ISvc.h", True),
            ("cloud/ISvc.h", True),         # a peer's contracts and records
            ("cloud/Rec.h", True),
            ("cloud/Svc.h", False),         # not a peer's concrete classes
            ("level/Rec.h", True),          # upwards records and signals only
            ("level/LevelSignals.h", True),
            ("level/ISvc.h", False),
            ("level/Svc.h", False),
        ]
        for target, fine in cases:
            with self.subTest(target=target):
                files = {**lower, **higher, **peer, "board/User.cpp": f'#include "{target}"\n'}
                self.assertEqual(self.problems(files) == [], fine, self.problems(files))

    def test_libraries_only_include_downwards(self):
        cases = [
            ("engine/Loop.cpp", "core/Log.h", True),
            ("core/Log.cpp", "engine/Loop.h", False),
            ("engine/Loop.cpp", "services/Store.h", False),
            ("services/Store.cpp", "foundation/Rec.h", False),
            ("foundation/Svc.cpp", "app/Roots.h", False),
            ("app/Roots.cpp", "level/Svc.h", True),       # the roots see everything
            ("app/Roots.cpp", "services/Store.h", True),
        ]
        for source, target, fine in cases:
            with self.subTest(source=source, target=target):
                files = {source: f'#include "{target}"\n', target: self.CONCRETE}
                self.assertEqual(self.problems(files) == [], fine)

    def test_outside_libraries_stay_in_their_wrappers(self):
        cases = [
            ("engine/render/Window.cpp", "SDL.h", True),
            ("services/sqlite/Db.cpp", "sqlite3.h", True),
            ("foundation/Save.cpp", "sqlite3.h", False),
            ("ui/Panel.cpp", "SDL.h", False),
            ("app/main.cpp", "curl/curl.h", False),
            ("ui/Panel.cpp", "vector", True),
        ]
        for source, header, fine in cases:
            with self.subTest(source=source, header=header):
                self.assertEqual(self.problems({source: f"#include <{header}>\n"}) == [], fine)

    def test_an_allowance_lets_one_include_through(self):
        files = {"level/Svc.h": self.CONCRETE, "foundation/Use.cpp": '#include "level/Svc.h"\n'}
        self.assertNotEqual(self.problems(files), [])
        self.assertEqual(self.problems(files, {("foundation/Use.cpp", "level/Svc.h")}), [])

    def test_a_folder_without_a_layer_and_a_missing_header_are_reported(self):
        self.assertNotEqual(self.problems({"newthing/A.cpp": "int a;"}), [])
        self.assertNotEqual(self.problems({"level/A.cpp": '#include "board/Gone.h"\n'}), [])

    def test_commented_includes_do_not_count(self):
        files = {"level/Svc.h": self.CONCRETE,
                 "foundation/Use.cpp": '/*\n#include "level/Svc.h"\n*/\n// #include "level/Svc.h"\n'}
        self.assertEqual(self.problems(files), [])

    def test_engine_render_stays_below_the_composer(self):
        cases = [
            ("engine/compose/RenderSystem.cpp", "engine/ui/Canvas.h", True),
            ("engine/ui/Canvas.cpp", "engine/render/Camera.h", True),
            ("engine/render/MeshBatch.h", "engine/ui/Graphic.h", False),
            ("engine/ui/Graphic.cpp", "engine/compose/RenderSystem.h", False),
            ("engine/scenario/Host.cpp", "engine/compose/RenderSystem.h", True),
        ]
        for source, target, fine in cases:
            with self.subTest(source=source, target=target):
                files = {source: f'#include "{target}"\n', target: self.CONCRETE}
                self.assertEqual(self.problems(files) == [], fine)


if __name__ == "__main__":
    unittest.main()
