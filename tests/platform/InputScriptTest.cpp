/*
 * Checks the text form of stage events in both directions: InputScript::line writes an event, and
 * parse or load reads a whole script back or refuses it. A refusal is an empty optional, with the
 * reason in a string that the caller passes in. An accepted script is then played to a fake stage,
 * where deliver moves forward through the entries, so frames are asked for in rising order. The
 * last test measures the memory peak of reading inputs of about 8 MB.
 */
#include "platform/InputScript.h"

#include "platform/Clock.h"
#include "support/AllocationCounter.h"
#include "support/FakeStage.h"
#include "support/ScratchDir.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::InputScript;
using platform::StageEvent;
using Type = platform::StageEvent::Type;

namespace {

// Sets the type and the mouse fields only; everything else stays as a new StageEvent has it, which
// is also what the event read back must show.
StageEvent mouse(Type type, double x, double y, int button) {
    StageEvent e;
    e.type = type;
    e.mouse.x = x;
    e.mouse.y = y;
    e.mouse.button = button;
    return e;
}

StageEvent touch(Type type, int id, double x, double y) {
    StageEvent e;
    e.type = type;
    e.touch.id = id;
    e.touch.x = x;
    e.touch.y = y;
    return e;
}

StageEvent key(Type type, uint32_t code, uint32_t character) {
    StageEvent e;
    e.type = type;
    e.key.keyCode = code;
    e.key.charCode = character;
    return e;
}

StageEvent simple(Type type, int width = 0, int height = 0) {
    StageEvent e;
    e.type = type;
    e.width = width;
    e.height = height;
    return e;
}

// The fields of an event that its type carries, as a text to compare.
std::string describe(const StageEvent& e) {
    char text[160];
    // All groups of fields are printed whatever the type, so a value that parse put into a field
    // the event does not use shows up as a difference too. Seventeen significant digits tell any
    // two doubles apart, so a coordinate that is off by its last bit changes the text.
    std::snprintf(text, sizeof text, "%d m(%.17g,%.17g,%d) t(%d,%.17g,%.17g) k(%u,%u) s(%d,%d)", int(e.type), e.mouse.x,
                  e.mouse.y, e.mouse.button, e.touch.id, e.touch.x, e.touch.y, e.key.keyCode, e.key.charCode, e.width,
                  e.height);
    return text;
}

// Every event a script holds comes back from its line exactly, coordinates to the last bit.
TEST(InputScript, EveryEventReadsBackFromItsLineExactly) {
    // Several values sit at an edge: 1.0 / 3 has no finite decimal form, 1e-300 needs an exponent,
    // and touch id 255 and character 0x10FFFF are the last ones before the 256 and 1114112 that
    // the bad cases expect to be refused.
    const std::vector<StageEvent> events = {
        mouse(Type::MouseMove, 94.1173095703125, 104.94757080078125, platform::MouseEvent::NONE),
        mouse(Type::MouseDown, 1.0 / 3, 2.0 / 3, platform::MouseEvent::LEFT),
        mouse(Type::MouseUp, 799.99999999999989, 0, platform::MouseEvent::RIGHT),
        mouse(Type::MouseDown, -12.5, 1e-300, platform::MouseEvent::MIDDLE),
        touch(Type::TouchBegin, 0, 10, 20),
        touch(Type::TouchMove, 7, 10.25, 20.125),
        touch(Type::TouchEnd, 255, 0.1, 0.2),
        key(Type::KeyDown, platform::KeyEvent::ESCAPE, 27),
        key(Type::KeyUp, platform::KeyEvent::BACK, 0),
        key(Type::KeyDown, platform::KeyEvent::A, 0x10FFFF),
        simple(Type::BackKey),
        simple(Type::Activate),
        simple(Type::Deactivate),
        simple(Type::Resize, 1280, 720),
    };
    std::string text;
    // i / 3 puts three events on each frame: events 0 to 2 get frame 0, and the last of the
    // fourteen, i = 13, gets frame 4. Frame numbers therefore never go down, which parse would
    // refuse.
    for (size_t i = 0; i < events.size(); ++i) text += InputScript::line(i / 3, events[i]) + "\n";
    std::string error;
    const std::optional<InputScript> script = InputScript::parse(text, error);
    // These two have to be ASSERTs, since the loop below dereferences the optional and reads an
    // entry for every index of events.
    ASSERT_TRUE(script) << error << "\n" << text;
    ASSERT_EQ(script->size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(script->entry(i).frame, i / 3);
        EXPECT_EQ(describe(script->entry(i).event), describe(events[i])) << text;
    }
    EXPECT_EQ(script->lastFrame(), (events.size() - 1) / 3);
}

TEST(InputScript, EventsAScriptCannotHoldHaveNoLine) {
    // An empty result is how line() says that a type has no script form. Appending a line end to
    // it would only add a blank line, which parse skips.
    EXPECT_EQ(InputScript::line(3, simple(Type::MouseWheel)), "");
    EXPECT_EQ(InputScript::line(3, simple(Type::ExitRequest)), "");
}

struct BadCase {
    const char* name;
    const char* text;
    const char* mentions;  ///< what the message must say
};

class InputScriptBad : public testing::TestWithParam<BadCase> {};

// A text that is not a script is refused with its first bad line and what is wrong there.
TEST_P(InputScriptBad, IsRefusedNamingTheLine) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(GetParam().text, error).has_value());
    // A fragment of the message is enough, so a case can leave out what it does not test;
    // HugeFrame, for example, names neither the line nor the value.
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << "\"" << error << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    , InputScriptBad,
    testing::Values(
        BadCase{"UnknownEvent", "0 mousedown 1 2\n1 jump 1 2\n", "line 2: \"jump\" is not an event"},
        BadCase{"NoEvent", "7\n", "line 1: the event is missing"},
        BadCase{"FrameNotANumber", "x mousedown 1 2\n", "line 1: \"x\" is not a frame number"},
        BadCase{"NegativeFrame", "-1 back\n", "line 1: \"-1\" is not a frame number"},
        BadCase{"HugeFrame", "99999999999999999999 back\n", "is not a frame number"},
        BadCase{"FramesGoingBack", "5 back\n4 back\n", "line 2: frame 4 comes after frame 5"},
        BadCase{"TooFewValues", "1 touchbegin 0 10\n", "touchbegin takes 3 value(s), not 2"},
        BadCase{"TooManyValues", "1 mousemove 1 2 1\n", "mousemove takes 2 value(s), not 3"},
        BadCase{"ValuesOnASimpleEvent", "1 back 3\n", "back takes 0 value(s), not 1"},
        BadCase{"PointNotANumber", "# comment\n\n1 mousemove 10 nan\n", "line 3: \"10 nan\" is not a stage point"},
        BadCase{"PointInfinite", "1 mousedown inf 1\n", "is not a stage point"},
        BadCase{"PointFarOff", "1 mousedown 1e7 1\n", "is not a stage point"},
        BadCase{"PointWithTrailingText", "1 mousedown 1.5px 1\n", "is not a stage point"},
        BadCase{"NoSuchButton", "1 mousedown 1 1 4\n", "\"4\" is not a mouse button"},
        BadCase{"ButtonZero", "1 mouseup 1 1 0\n", "\"0\" is not a mouse button"},
        BadCase{"TouchIdOutOfRange", "1 touchbegin 256 1 1\n", "\"256\" is not a touch id"},
        BadCase{"KeyCodeTooLarge", "1 keydown 4294967296 0\n", "is not a key code"},
        BadCase{"CharacterBeyondUnicode", "1 keyup 65 1114112\n", "is not a character code"},
        BadCase{"ResizeToNothing", "1 resize 0 480\n", "is not a stage size"},
        BadCase{"MoreWordsThanAnyEvent", "0 back\n1 mousedown 1 1 1 1\n", "line 2: more than 5 words"},
        BadCase{"LongWordIsCutInTheMessage", "1 mousemove 1234567890123456789012345678901234567890 1\n",
                "\"12345678901234567890123456789012... 1\" is not a stage point"}),
    platform::TestNames());

// Empty lines, comments, blanks around the fields and Windows line ends are taken as they come.
TEST(InputScript, CommentsBlankLinesAndLineEndsAreSkipped) {
    std::string error;
    // The text mixes both kinds of line end, and its last line has none at all. "#4 back" is a
    // comment although an event follows the sign, so two entries remain, for frames 3 and 5.
    const auto script = InputScript::parse("# recorded\r\n\r\n   \n  3   mousedown\t10 20  \r\n#4 back\n5 back", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->size(), 2u);
    EXPECT_EQ(script->entry(0).frame, 3u);
    EXPECT_EQ(script->entry(0).event.mouse.button, platform::MouseEvent::LEFT) << "the left button by default";
    EXPECT_EQ(script->entry(1).event.type, Type::BackKey);
}

TEST(InputScript, AFileThatCannotBeReadIsNamedInTheMessage) {
    platform::ScratchDir dir;
    std::string error;
    EXPECT_FALSE(InputScript::load(dir.path() + "/none.txt", error));
    EXPECT_NE(error.find("none.txt: the file cannot be read"), std::string::npos) << error;
    // On Linux a folder can be opened for reading and only the read itself fails, so a check on
    // the open alone would not catch this.
    EXPECT_FALSE(InputScript::load(dir.path(), error)) << "a folder";
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    const std::string bad = dir.write("bad.txt", "0 back\n0 bogus\n");
    EXPECT_FALSE(InputScript::load(bad, error));
    // A parse error keeps its line number behind the file name, so the one message leads to both.
    EXPECT_NE(error.find("bad.txt: line 2"), std::string::npos) << error;
    const std::string good = dir.write("good.txt", "0 back\n");
    EXPECT_TRUE(InputScript::load(good, error)) << error;
}

// Each frame gets exactly its own events, in file order; a frame passed over hands its events to the next call.
TEST(InputScript, DeliversEachFramesEventsToTheStageInOrder) {
    std::string error;
    auto script = InputScript::parse("0 mousedown 1 1\n0 mouseup 2 2\n2 mousemove 3 3\n5 keydown 65 97\n9 back\n", error);
    ASSERT_TRUE(script) << error;
    platform::ManualClock clock;
    platform::FakeStage stage(clock);
    std::vector<std::string> seen;
    // The cast to int makes the coordinate print as "1" instead of "1.000000".
    stage.mouseDown.connect([&](const platform::MouseEvent& e) { seen.push_back("down " + std::to_string(int(e.x))); });
    stage.mouseUp.connect([&](const platform::MouseEvent& e) { seen.push_back("up " + std::to_string(int(e.x))); });
    stage.mouseMove.connect([&](const platform::MouseEvent& e) { seen.push_back("move " + std::to_string(int(e.x))); });
    stage.keyDown.connect([&](const platform::KeyEvent& e) { seen.push_back("key " + std::to_string(e.keyCode)); });
    stage.backKey.connect([&] { seen.push_back("back"); });
    // Frame 7 follows frame 3, so it receives the key event of the skipped frame 5. The empty
    // frames 1, 3, 8 and 10 show that nothing comes early or a second time.
    const std::vector<std::pair<uint64_t, std::vector<std::string>>> frames = {
        {0, {"down 1", "up 2"}}, {1, {}}, {2, {"move 3"}}, {3, {}}, {7, {"key 65"}}, {8, {}}, {9, {"back"}}, {10, {}},
    };
    for (const auto& [frame, expected] : frames) {
        seen.clear();
        script->deliver(frame, stage);
        EXPECT_EQ(seen, expected) << "frame " << frame;
    }
    EXPECT_TRUE(script->done());
}

// A script file comes from outside: however it is made, reading it takes memory in proportion to its size and
// no more, and a refused file takes hardly any. Each file is read from disk and, as a text, parsed in memory.
TEST(InputScript, HostileFilesTakeMemoryInProportionToTheirSize) {
    constexpr size_t SIZE = 8u << 20;
    constexpr size_t FIXED = 1u << 20;  // the read buffer, one line and the message, whatever the file
    // The loop leaves room for the tail, so no text grows beyond SIZE. With the 7 bytes of "0
    // back\n" it stops at SIZE / 7 = 1198372 whole lines, the event count expected below.
    auto repeat = [&](const std::string& piece, const std::string& head = "", const std::string& tail = "") {
        std::string text = head;
        while (text.size() + piece.size() + tail.size() <= SIZE) text += piece;
        return text + tail;
    };
    // Cutting the values to 2000 characters keeps those lines at 2011, under the limit of 4096, so
    // it is the word count that refuses them. The long comment goes far over that limit and is
    // still accepted, with the one event after it.
    const struct {
        const char* name;
        std::string text;
        size_t events;        // events of an accepted file
        const char* refusal;  // what the message of a refused file says, or nothing
    } cases[] = {
        {"one line of values", repeat(" 1", "0 mousemove"), 0, "line 1: longer than 4096 characters"},
        {"one word", repeat("1", "0 mousemove 1 "), 0, "line 1: longer than 4096 characters"},
        {"a frame number of one word", repeat("7", "", " back"), 0, "line 1: longer than 4096 characters"},
        {"lines of too many words", repeat("0 mousemove" + repeat(" 1").substr(0, 2000) + "\n"), 0,
         "line 1: more than 5 words"},
        {"many short lines", repeat("0 back\n"), SIZE / 7, nullptr},
        {"many pointer lines", repeat("0 mousemove 1 2\n"), SIZE / 16, nullptr},
        {"a long comment", repeat("x", "# ", "\n0 back\n"), 1, nullptr},
    };
    platform::ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("script.txt", c.text);
        for (const bool fromFile : {true, false}) {
            SCOPED_TRACE(fromFile ? "from the file" : "from the text");
            std::string error;
            // Declared outside the measured block because the checks after it still need the
            // script.
            std::optional<InputScript> script;
            size_t peak = 0;
            {
                // The counter starts after c.text and the file have been made, so their 8 MB stay
                // out of the peak. The peak is taken while script still holds its entries, so what
                // an accepted script keeps is counted.
                quadrel::AllocationCounter counter;
                script = fromFile ? InputScript::load(path, error) : InputScript::parse(c.text, error);
                peak = counter.peak();
            }
            if (c.refusal) {
                EXPECT_FALSE(script);
                EXPECT_NE(error.find(c.refusal), std::string::npos) << error.substr(0, 200);
                // The path is added to the bound because load puts it into the message.
                EXPECT_LT(error.size(), 200u + path.size()) << "the message quotes nothing of the line";
                EXPECT_LT(peak, FIXED) << "a refused file is not held";
            } else {
                ASSERT_TRUE(script) << error;
                EXPECT_EQ(script->size(), c.events);
                // For the 7-byte lines this allows about 15 bytes an event, too few to keep a
                // whole StageEvent with its mouse, touch, key and size fields for each one.
                EXPECT_LT(peak, 2 * c.text.size() + FIXED) << "the events are kept in a few bytes each";
            }
        }
    }
}

}  // namespace
