/*
 * Checks what a component polling the keyboard in its Update sees, one frame at a time. A probe
 * records the down, held and up answers for its key in each frame along with the typed text, while
 * the tests push key events between frames. Most tests run one frame first and clear the record,
 * so that the first entry left belongs to the first frame of the gesture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/input/KeyCode.h"

using engine::GameObject;
using engine::input::Input;
using engine::input::InputEvents;
using engine::input::KeyCode;

namespace {

// What a component sees of one key in its Update, frame by frame.
class KeyProbe : public engine::Component {
public:
    // One frame's answers in the order down, held, up. The defaulted comparison lets a whole
    // recording be checked against a list.
    struct Seen {
        bool down, held, up;
        bool operator==(const Seen&) const = default;
    };
    explicit KeyProbe(KeyCode key) : key_(key) {}
    std::vector<Seen> frames;
    std::string typed;

protected:
    void Update() override {
        frames.push_back({Input::GetKeyDown(key_), Input::GetKey(key_), Input::GetKeyUp(key_)});
        // Adds up over frames, so text that was reported in two frames would show up twice.
        typed += Input::inputString();
    }

private:
    KeyCode key_;
};

class KeysTest : public testsupport::InputSceneFixture {};

TEST_F(KeysTest, APressIsDownInItsFrameOnlyAndUpInTheFrameOfTheRelease) {
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>(KeyCode::Return);
    RunFrames(1);
    probe.frames.clear();

    PressKey(KeyCode::Return); // down in frame 1, up in frame 2
    RunFrames(1);
    using Seen = KeyProbe::Seen;
    EXPECT_EQ(probe.frames,
              (std::vector<Seen>{{true, true, false}, {false, false, true}, {false, false, false}}));
    // Outside Update the query answers for the latest frame, the third one here, so the press is
    // long over.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(KeysTest, HeldKeyRepeatsDoNotCountAsNewPresses) {
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>(KeyCode::Backspace);
    RunFrames(1);
    probe.frames.clear();

    InputEvents::PushKey(KeyCode::Backspace, true);
    RunFrames(1);
    InputEvents::PushKey(KeyCode::Backspace, true); // auto-repeat
    RunFrames(1);
    InputEvents::PushKey(KeyCode::Backspace, false);
    RunFrames(1);
    using Seen = KeyProbe::Seen;
    EXPECT_EQ(probe.frames,
              (std::vector<Seen>{{true, true, false}, {false, true, false}, {false, false, true}}));
    // The repeat still reaches widgets that read the ordered keyboard events.
    EXPECT_EQ(Input::keyboardEvents().size(), 1u);
}

TEST_F(KeysTest, PressAndReleaseInOneFrameIsBothDownAndUp) {
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>(KeyCode::Escape);
    RunFrames(1);
    probe.frames.clear();

    InputEvents::PushKey(KeyCode::Escape, true);
    InputEvents::PushKey(KeyCode::Escape, false);
    RunFrames(1);
    ASSERT_EQ(probe.frames.size(), 1u);
    // Held is false because it reflects the state after both events, while down and up keep the
    // fact that each happened. Code that polls held alone would miss such a short press.
    EXPECT_EQ(probe.frames[0], (KeyProbe::Seen{true, false, true}));
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(KeysTest, TextIsSeenInTheFrameItIsTyped) {
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>(KeyCode::A);
    RunFrames(1);
    TypeText("é");
    EXPECT_EQ(probe.typed, "é");
    EXPECT_EQ(Input::inputString(), "é");
    RunFrames(1);
    // The text lasts for one frame and is then empty again, with no call needed to clear it.
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(KeysTest, EventsPushedAfterInputWasReadWaitForTheNextFrame) {
    // A component that pushes a key in its Update: the key is handled in the following frame.
    struct Pusher : engine::Component {
        int frame = 0;
        void Update() override {
            // The counter limits this to the first Update, so a single press enters the queue.
            if (frame++ == 0) InputEvents::PushKey(KeyCode::Space, true);
        }
    };
    auto& probe = GameObject::Create("probe").AddComponent<KeyProbe>(KeyCode::Space);
    GameObject::Create("pusher").AddComponent<Pusher>();
    RunFrames(2);
    ASSERT_EQ(probe.frames.size(), 2u);
    // Input is read before the components update, so the press is missed in frame 0 whichever of
    // the two components updates first.
    EXPECT_FALSE(probe.frames[0].down);
    EXPECT_TRUE(probe.frames[1].down);
}

} // namespace
