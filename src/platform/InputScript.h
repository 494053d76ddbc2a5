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
#include "platform/StageEvent.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Stage;

class InputScript {
public:
    /// The largest script file read.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    /// The largest frame number and the largest stage coordinate accepted.
    static constexpr uint64_t kMaxFrame = 1u << 30;
    static constexpr double kMaxCoordinate = 1e6;

    struct Entry {
        uint64_t frame = 0;
        StageEvent event;
    };

    /// Parses a script's text; nothing, with the first bad line and what is wrong with it in error, when it is
    /// not a script.
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    /// Reads and parses the script file at path; nothing, with the reason in error, when it cannot.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// The line that stands for event at frame (without its line break); an empty text for an event a script
    /// cannot hold (mouse wheel, exit request).
    static std::string line(uint64_t frame, const StageEvent& event);

    /// Every event in order.
    const std::vector<Entry>& entries() const { return _entries; }
    /// The frame of the last event (0 for an empty script).
    uint64_t lastFrame() const { return _entries.empty() ? 0 : _entries.back().frame; }

    /// Delivers to stage the events of frame that have not been delivered yet (call once for each frame, in
    /// order; a frame skipped delivers its events with the next call).
    void deliver(uint64_t frame, Stage& stage);
    /// Whether every event has been delivered.
    bool done() const { return _next >= _entries.size(); }

private:
    std::vector<Entry> _entries;
    size_t _next = 0;
};

} // namespace platform
