#pragma once
// Stage input written down by frame number, for automation: a run that replays
// it (with a fixed step, a seed and a window size) receives the same events at
// the same frames as the run that wrote it. One event a line:
//
//   FRAME mousedown X Y [BUTTON]     FRAME mousemove X Y     FRAME mouseup X Y [BUTTON]
//   FRAME touchbegin ID X Y          FRAME touchmove ID X Y  FRAME touchend ID X Y
//   FRAME keydown KEYCODE CHARCODE   FRAME keyup KEYCODE CHARCODE
//   FRAME back                       FRAME activate          FRAME deactivate
//   FRAME resize WIDTH HEIGHT
//
// FRAME counts from 0, the first frame of the run; the events of a frame are
// delivered before its main queue, timers and frame handlers, in file order.
// Frames never go down from one line to the next. X and Y are stage pixels,
// BUTTON is 1 (left, the default), 2 (middle) or 3 (right). Empty lines and
// lines starting with '#' are skipped.
//
// A script file comes from outside, so reading it costs memory in proportion
// to its size and no more: the file is read a line at a time, a line longer
// than any event line can be (a comment aside) or with more words than any
// event has is refused before it is split, and each event is kept in a few
// bytes (its frame, kind and small values in a head, coordinates and codes in
// a second list only for the events that carry them).
#include "platform/StageEvent.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Stage;

class InputScript {
public:
    /// The largest script file read.
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
    /// The largest frame number and the largest stage coordinate accepted.
    static constexpr uint64_t MAX_FRAME = 1u << 30;
    static constexpr double MAX_COORDINATE = 1e6;
    /// The longest line that may hold an event; only a comment may be longer.
    static constexpr size_t MAX_LINE_BYTES = 4096;
    /// The most words an event line has: frame, name and up to three values.
    static constexpr size_t MAX_WORDS = 5;

    struct Entry {
        uint64_t frame = 0;
        StageEvent event;
    };

    /// Parses a script's text; nothing, with the first bad line and what is wrong with it in error, when it is
    /// not a script.
    static std::optional<InputScript> parse(std::string_view text, std::string& error);
    /// Reads and parses the script file at path; nothing, with the reason in error, when it cannot.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// The line that stands for event at frame (without its line break); an empty text for an event a script
    /// cannot hold (mouse wheel, exit request).
    static std::string line(uint64_t frame, const StageEvent& event);

    /// The number of events.
    size_t size() const { return _heads.size(); }
    /// Event i (counted from 0, below size()) with its frame.
    Entry entry(size_t i) const;
    /// The frame of the last event (0 for an empty script).
    uint64_t lastFrame() const { return _heads.empty() ? 0 : _heads.back().frame; }

    /// Delivers to stage the events of frame that have not been delivered yet (call once for each frame, in
    /// order; a frame skipped delivers its events with the next call).
    void deliver(uint64_t frame, Stage& stage);
    /// Whether every event has been delivered.
    bool done() const { return _next >= _heads.size(); }

private:
    class Parser;

    // One event: frame, kind, a small value (mouse button, touch id) and where its values start in _values.
    struct Head {
        uint32_t frame = 0;
        uint32_t valuesAt = 0;
        uint8_t type = 0;
        uint8_t small = 0;
    };
    /// Appends an event; its values go to _values.
    void add(uint64_t frame, const StageEvent& event);

    // Deques grow by blocks: no list is ever copied to a larger one while a script is read.
    std::deque<Head> _heads;
    std::deque<uint64_t> _values;  // coordinates as their bits, key codes and stage sizes packed two to a value
    size_t _next = 0;
};

} // namespace platform
