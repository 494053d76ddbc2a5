/*
 * Reads a text of timed input events, one a line, and plays them into a Stage as their frames come
 * due. parse() and load() cut their input into lines for one Parser, which checks each line, has
 * fill() read its values and adds the event to the script it builds; the first bad line discards
 * the whole script. line() writes an event back in the same format. Events are held packed, a head
 * each plus up to two 64-bit values, so add() and entry() must agree on the layout for every type.
 */
#include "platform/InputScript.h"

#include "platform/Stage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <vector>

namespace platform {

namespace {

using Type = StageEvent::Type;

struct Kind {
    const char* name;
    Type type;
};

// Read in both directions: the parser looks up a type by name, line() a name by type. A new event
// needs a row here, and its values need a case in fill(), line(), add() and entry().
constexpr Kind KINDS[] = {
    {"mousedown", Type::MouseDown},   {"mousemove", Type::MouseMove}, {"mouseup", Type::MouseUp},
    {"touchbegin", Type::TouchBegin}, {"touchmove", Type::TouchMove}, {"touchend", Type::TouchEnd},
    {"keydown", Type::KeyDown},       {"keyup", Type::KeyUp},         {"back", Type::BackKey},
    {"activate", Type::Activate},     {"deactivate", Type::Deactivate}, {"resize", Type::Resize},
};

// Null for a type that has no row in KINDS; line() then returns an empty text.
const char* nameOf(Type type) {
    for (const Kind& kind : KINDS)
        if (kind.type == type) return kind.name;
    return nullptr;
}

// Plain decimal digits only, up to max.
bool wholeNumber(std::string_view text, uint64_t max, uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
    // A number too big for 64 bits comes back as an error in ec, so it cannot wrap round into the
    // allowed range.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value <= max;
}

// A finite decimal number, whole text, within the coordinate bound.
bool coordinate(std::string_view text, double& value) {
    // strtod alone would also take "inf", "nan", hexadecimal numbers and leading blanks; this set
    // of characters keeps them out.
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return false;
    // strtod needs a terminating zero, which a view into the middle of a line does not have.
    const std::string copy(text);  // a word of a line, so short
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // The end test refuses leftovers such as "1e" or "1-2", and isfinite refuses "1e999", which
    // overflows to infinity.
    return end == copy.c_str() + copy.size() && std::isfinite(value) && std::fabs(value) <= InputScript::MAX_COORDINATE;
}

// A word as a message shows it: a long one is cut.
std::string shown(std::string_view word) {
    constexpr size_t SHOWN = 32;
    if (word.size() <= SHOWN) return std::string(word);
    return std::string(word.substr(0, SHOWN)) + "...";
}

std::string quote(std::string_view word) { return "\"" + shown(word) + "\""; }

// 17 significant digits are enough for a double to read back as exactly the same value, so a
// written event repeats the recorded point and not a rounded one.
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Reads the fields after the event name into event; what is wrong, or an empty text.
std::string fill(StageEvent& event, std::span<const std::string_view> fields) {
    const size_t n = fields.size();
    // Gives an empty text when the number of values fits. It has to run before any fields[...] is
    // read, because nothing below checks the index again.
    auto count = [&](size_t least, size_t most) -> std::string {
        if (n >= least && n <= most) return "";
        std::string want = std::to_string(least);
        if (most != least) want += " or " + std::to_string(most);
        return std::string(nameOf(event.type)) + " takes " + want + " value(s), not " + std::to_string(n);
    };
    // Reads two neighbouring fields, so the caller must have made sure that at + 1 exists.
    auto point = [&](size_t at, double& x, double& y) -> std::string {
        if (!coordinate(fields[at], x) || !coordinate(fields[at + 1], y))
            return "\"" + shown(fields[at]) + " " + shown(fields[at + 1]) + "\" is not a stage point (two numbers within " +
                   number(InputScript::MAX_COORDINATE) + ")";
        return "";
    };
    std::string wrong;
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove: {
        const bool button = event.type != Type::MouseMove;
        // The || stops at the first complaint, so point() runs only once count() has found both
        // coordinates.
        if (!(wrong = count(2, button ? 3 : 2)).empty() || !(wrong = point(0, event.mouse.x, event.mouse.y)).empty())
            return wrong;
        // A press or release without a third value means the left button: "5 mousedown 10 20" is a
        // left press. A move carries no button.
        event.mouse.button = button ? MouseEvent::LEFT : MouseEvent::NONE;
        if (n == 3) {
            uint64_t b = 0;
            if (!wholeNumber(fields[2], MouseEvent::RIGHT, b) || b < MouseEvent::LEFT)
                return quote(fields[2]) + " is not a mouse button (1, 2 or 3)";
            event.mouse.button = int(b);
        }
        return "";
    }
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd: {
        if (!(wrong = count(3, 3)).empty()) return wrong;
        uint64_t id = 0;
        // The bound also lets add() keep the id in one byte.
        if (!wholeNumber(fields[0], 255, id)) return quote(fields[0]) + " is not a touch id (0 to 255)";
        event.touch.id = int(id);
        return point(1, event.touch.x, event.touch.y);
    }
    case Type::KeyDown:
    case Type::KeyUp: {
        if (!(wrong = count(2, 2)).empty()) return wrong;
        uint64_t code = 0, character = 0;
        if (!wholeNumber(fields[0], UINT32_MAX, code)) return quote(fields[0]) + " is not a key code";
        if (!wholeNumber(fields[1], 0x10FFFF, character)) return quote(fields[1]) + " is not a character code";
        event.key.keyCode = uint32_t(code);
        event.key.charCode = uint32_t(character);
        return "";
    }
    case Type::Resize: {
        if (!(wrong = count(2, 2)).empty()) return wrong;
        uint64_t w = 0, h = 0;
        if (!wholeNumber(fields[0], 8192, w) || !wholeNumber(fields[1], 8192, h) || w == 0 || h == 0)
            return "\"" + shown(fields[0]) + " " + shown(fields[1]) + "\" is not a stage size (1 to 8192 each way)";
        event.width = int(w);
        event.height = int(h);
        return "";
    }
    // The remaining events of KINDS (back, activate, deactivate) consist of their name alone, so
    // any value after it is an error.
    default:
        return count(0, 0);
    }
}

} // namespace

// Reads a script a line at a time into the script it makes; the first bad line stops it.
class InputScript::Parser {
public:
    /// Takes one line without its line break. cut: the line went on beyond raw, which holds its first
    /// MAX_LINE_BYTES + 1 bytes. False, with the reason in error(), when the line is not a script line.
    bool take(std::string_view raw, bool cut) {
        // Blank and comment lines count too, so the number in a message is the line's place in the
        // file.
        ++_lineNumber;
        std::array<std::string_view, MAX_WORDS> words;
        size_t n = 0;
        size_t at = raw.find_first_not_of(BLANKS);
        const bool comment = at != std::string_view::npos && raw[at] == '#';
        // Comes before the length check, so a comment may be longer than MAX_LINE_BYTES.
        if (comment || at == std::string_view::npos) return true;
        if (cut) return fail("longer than " + std::to_string(MAX_LINE_BYTES) + " characters");
        // The words are counted as they are found: a line with more than any event has is refused at once.
        while (at != std::string_view::npos) {
            // The last word has no blank after it; min turns the npos of that search into the end
            // of the line.
            const size_t end = std::min(raw.find_first_of(BLANKS, at), raw.size());
            // Tested before the word is stored, which keeps n within the array.
            if (n == MAX_WORDS) return fail("more than " + std::to_string(MAX_WORDS) + " words");
            words[n++] = raw.substr(at, end - at);
            at = raw.find_first_not_of(BLANKS, end);
        }
        uint64_t frame = 0;
        if (!wholeNumber(words[0], MAX_FRAME, frame))
            return fail(quote(words[0]) + " is not a frame number (0 to " + std::to_string(MAX_FRAME) + ")");
        // Frames may repeat but not go back: several events can share a frame, and deliver()
        // relies on the order because it stops at the first event that is not yet due.
        if (_script.size() > 0 && frame < _script.lastFrame())
            return fail("frame " + std::string(words[0]) + " comes after frame " + std::to_string(_script.lastFrame()));
        if (n < 2) return fail("the event is missing after the frame number");
        const Kind* kind = nullptr;
        for (const Kind& k : KINDS)
            if (words[1] == k.name) kind = &k;
        if (!kind) return fail(quote(words[1]) + " is not an event (mousedown, mousemove, mouseup, touchbegin, "
                               "touchmove, touchend, keydown, keyup, back, activate, deactivate, resize)");
        StageEvent event;
        event.type = kind->type;
        // n is at least 2 here, so n - 2 cannot wrap; for "7 back" the span is empty.
        const std::string wrong = fill(event, std::span<const std::string_view>(words.data() + 2, n - 2));
        if (!wrong.empty()) return fail(wrong);
        // The event is added only after every field has passed, so the script holds no half-read
        // one.
        _script.add(frame, event);
        return true;
    }

    const std::string& error() const { return _error; }
    InputScript& script() { return _script; }

private:
    // With \r among the blanks, lines ending in \r\n read the same as those ending in \n.
    static constexpr std::string_view BLANKS = " \t\r\n\v\f";

    bool fail(const std::string& why) {
        _error = "line " + std::to_string(_lineNumber) + ": " + why;
        return false;
    }

    InputScript _script;
    size_t _lineNumber = 0;
    std::string _error;
};

// Works on a text already in memory and hands out views into it, so no line is copied. On failure
// error holds the reason and no part of the script is returned.
std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
    if (text.size() > MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB";
        return std::nullopt;
    }
    Parser parser;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view raw = text.substr(0, end);
        const bool cut = raw.size() > MAX_LINE_BYTES;
        if (!parser.take(cut ? raw.substr(0, MAX_LINE_BYTES + 1) : raw, cut)) {
            error = parser.error();
            return std::nullopt;
        }
        // A last line without a line break has end equal to the size; min keeps the step from
        // running past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return std::move(parser.script());
}

// Reads in chunks of 64 KiB instead of holding the whole file, so a line may be spread over
// several chunks and is collected in line. Every error text starts with the path.
std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    auto unreadable = [&] {
        error = path + ": the file cannot be read";
        return std::nullopt;
    };
    if (!file) return unreadable();
    Parser parser;
    // The line being read keeps at most its first MAX_LINE_BYTES + 1 bytes; a longer one is only noted as cut.
    std::string line;
    bool cut = false;
    size_t total = 0;
    auto takeLine = [&] {
        const bool ok = parser.take(line, cut);
        line.clear();
        cut = false;
        return ok;
    };
    std::vector<char> chunk(1 << 16);
    // The last read usually comes up short and fails although it delivered bytes; gcount() lets
    // those through before the loop ends.
    while (file.read(chunk.data(), std::streamsize(chunk.size())) || file.gcount() > 0) {
        const std::string_view got(chunk.data(), size_t(file.gcount()));
        total += got.size();
        // Counted as the bytes arrive, so reading stops soon after the limit, even where no size
        // is known beforehand.
        if (total > MAX_FILE_BYTES) {
            error = path + ": larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MB";
            return std::nullopt;
        }
        for (size_t at = 0; at < got.size();) {
            const size_t end = std::min(got.find('\n', at), got.size());
            const std::string_view piece = got.substr(at, end - at);
            // line never grows beyond MAX_LINE_BYTES + 1, so this cannot wrap; once the line is
            // full, room is 0 and further bytes are dropped.
            const size_t room = MAX_LINE_BYTES + 1 - line.size();
            if (piece.size() > room) cut = true;
            line.append(piece.substr(0, std::min(room, piece.size())));
            // end below the size means a line break was found. Otherwise the line goes on in the
            // next chunk, and line and cut are kept for it.
            if (end < got.size() && !takeLine()) {
                error = path + ": " + parser.error();
                return std::nullopt;
            }
            at = end + 1;
        }
    }
    // Reaching the end of the file also fails a read but does not set bad(); a real read error
    // does, and must not pass for a shorter script.
    if (file.bad()) return unreadable();
    // A last line without a line break is still waiting here.
    if ((!line.empty() || cut) && !takeLine()) {
        error = path + ": " + parser.error();
        return std::nullopt;
    }
    return std::move(parser.script());
}

// Writes what take() reads, without a line break: a move to (3.5, 4) in frame 12 gives "12
// mousemove 3.5 4". The button is always written out, so reading does not fall back on the left
// one.
std::string InputScript::line(uint64_t frame, const StageEvent& event) {
    const char* name = nameOf(event.type);
    if (!name) return "";
    std::string text = std::to_string(frame) + " " + name;
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
        return text + " " + number(event.mouse.x) + " " + number(event.mouse.y) + " " + std::to_string(event.mouse.button);
    case Type::MouseMove:
        return text + " " + number(event.mouse.x) + " " + number(event.mouse.y);
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd:
        return text + " " + std::to_string(event.touch.id) + " " + number(event.touch.x) + " " + number(event.touch.y);
    case Type::KeyDown:
    case Type::KeyUp:
        return text + " " + std::to_string(event.key.keyCode) + " " + std::to_string(event.key.charCode);
    case Type::Resize:
        return text + " " + std::to_string(event.width) + " " + std::to_string(event.height);
    default:
        return text;
    }
}

namespace {

// Two 32-bit halves in one value.
uint64_t pack(uint64_t high, uint64_t low) { return high << 32 | (low & 0xFFFFFFFFu); }

} // namespace

// Splits an event into a small head and, where needed, values in a shared array. Range and order
// of the frame are not tested here; take() does that before it calls.
void InputScript::add(uint64_t frame, const StageEvent& event) {
    Head head;
    head.frame = uint32_t(frame);  // at most MAX_FRAME
    head.type = uint8_t(event.type);
    // Taken before the values are pushed, so it is the index of the first one. After a mouse event
    // (two values) and a key event (one), the next head gets 3.
    head.valuesAt = uint32_t(_values.size());  // two values a line of a file within MAX_FILE_BYTES at most
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove:
        head.small = uint8_t(event.mouse.button);
        // The bits are stored unchanged, so entry() gives back exactly the same double.
        _values.push_back(std::bit_cast<uint64_t>(event.mouse.x));
        _values.push_back(std::bit_cast<uint64_t>(event.mouse.y));
        break;
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd:
        head.small = uint8_t(event.touch.id);
        _values.push_back(std::bit_cast<uint64_t>(event.touch.x));
        _values.push_back(std::bit_cast<uint64_t>(event.touch.y));
        break;
    case Type::KeyDown:
    case Type::KeyUp: _values.push_back(pack(event.key.keyCode, event.key.charCode)); break;
    // A size of 800 by 600 becomes 800 in the upper half and 600 in the lower.
    case Type::Resize: _values.push_back(pack(uint32_t(event.width), uint32_t(event.height))); break;
    default: break;
    }
    _heads.push_back(head);
}

// The reverse of add(): the cases must read the values in the order and halves in which add()
// stored them. i must be below the number of heads, as it is not checked.
InputScript::Entry InputScript::entry(size_t i) const {
    const Head& head = _heads[i];
    Entry entry;
    entry.frame = head.frame;
    StageEvent& event = entry.event;
    event.type = Type(head.type);
    auto value = [&](size_t k) { return _values[head.valuesAt + k]; };
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove:
        event.mouse.button = head.small;
        event.mouse.x = std::bit_cast<double>(value(0));
        event.mouse.y = std::bit_cast<double>(value(1));
        break;
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd:
        event.touch.id = head.small;
        event.touch.x = std::bit_cast<double>(value(0));
        event.touch.y = std::bit_cast<double>(value(1));
        break;
    case Type::KeyDown:
    case Type::KeyUp:
        event.key.keyCode = uint32_t(value(0) >> 32);
        // The conversion to 32 bits drops the upper half, which holds the key code.
        event.key.charCode = uint32_t(value(0));
        break;
    case Type::Resize:
        event.width = int(value(0) >> 32);
        event.height = int(uint32_t(value(0)));
        break;
    default: break;
    }
    return entry;
}

// Sends every event due up to and including frame, in script order, so skipped frames lose
// nothing: with events at 3, 5 and 5, deliver(4) sends the first and deliver(6) both others. _next
// moves on before dispatch runs, so an event is not sent again if a handler throws.
void InputScript::deliver(uint64_t frame, Stage& stage) {
    while (_next < _heads.size() && _heads[_next].frame <= frame) stage.dispatch(entry(_next++).event);
}

} // namespace platform
