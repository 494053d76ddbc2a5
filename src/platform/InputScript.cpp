#include "platform/InputScript.h"

#include "platform/Stage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

using Type = StageEvent::Type;

struct Kind {
    const char* name;
    Type type;
};

constexpr Kind kKinds[] = {
    {"mousedown", Type::MouseDown},   {"mousemove", Type::MouseMove}, {"mouseup", Type::MouseUp},
    {"touchbegin", Type::TouchBegin}, {"touchmove", Type::TouchMove}, {"touchend", Type::TouchEnd},
    {"keydown", Type::KeyDown},       {"keyup", Type::KeyUp},         {"back", Type::BackKey},
    {"activate", Type::Activate},     {"deactivate", Type::Deactivate}, {"resize", Type::Resize},
};

const char* nameOf(Type type) {
    for (const Kind& kind : kKinds)
        if (kind.type == type) return kind.name;
    return nullptr;
}

// Plain decimal digits only, up to max.
bool wholeNumber(const std::string& text, uint64_t max, uint64_t& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value <= max;
}

// A finite decimal number, whole text, within the coordinate bound.
bool coordinate(const std::string& text, double& value) {
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && std::fabs(value) <= InputScript::kMaxCoordinate;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Reads the fields after the event name into event; what is wrong, or an empty text.
std::string fill(StageEvent& event, const std::vector<std::string>& fields) {
    const size_t n = fields.size();
    auto count = [&](size_t least, size_t most) -> std::string {
        if (n >= least && n <= most) return "";
        std::string want = std::to_string(least);
        if (most != least) want += " or " + std::to_string(most);
        return std::string(nameOf(event.type)) + " takes " + want + " value(s), not " + std::to_string(n);
    };
    auto point = [&](size_t at, double& x, double& y) -> std::string {
        if (!coordinate(fields[at], x) || !coordinate(fields[at + 1], y))
            return "\"" + fields[at] + " " + fields[at + 1] + "\" is not a stage point (two numbers within " +
                   number(InputScript::kMaxCoordinate) + ")";
        return "";
    };
    std::string wrong;
    switch (event.type) {
    case Type::MouseDown:
    case Type::MouseUp:
    case Type::MouseMove: {
        const bool button = event.type != Type::MouseMove;
        if (!(wrong = count(2, button ? 3 : 2)).empty() || !(wrong = point(0, event.mouse.x, event.mouse.y)).empty())
            return wrong;
        event.mouse.button = button ? MouseEvent::kLeft : MouseEvent::kNone;
        if (n == 3) {
            uint64_t b = 0;
            if (!wholeNumber(fields[2], MouseEvent::kRight, b) || b < MouseEvent::kLeft)
                return "\"" + fields[2] + "\" is not a mouse button (1, 2 or 3)";
            event.mouse.button = int(b);
        }
        return "";
    }
    case Type::TouchBegin:
    case Type::TouchMove:
    case Type::TouchEnd: {
        if (!(wrong = count(3, 3)).empty()) return wrong;
        uint64_t id = 0;
        if (!wholeNumber(fields[0], 255, id)) return "\"" + fields[0] + "\" is not a touch id (0 to 255)";
        event.touch.id = int(id);
        return point(1, event.touch.x, event.touch.y);
    }
    case Type::KeyDown:
    case Type::KeyUp: {
        if (!(wrong = count(2, 2)).empty()) return wrong;
        uint64_t code = 0, character = 0;
        if (!wholeNumber(fields[0], UINT32_MAX, code)) return "\"" + fields[0] + "\" is not a key code";
        if (!wholeNumber(fields[1], 0x10FFFF, character)) return "\"" + fields[1] + "\" is not a character code";
        event.key.keyCode = uint32_t(code);
        event.key.charCode = uint32_t(character);
        return "";
    }
    case Type::Resize: {
        if (!(wrong = count(2, 2)).empty()) return wrong;
        uint64_t w = 0, h = 0;
        if (!wholeNumber(fields[0], 8192, w) || !wholeNumber(fields[1], 8192, h) || w == 0 || h == 0)
            return "\"" + fields[0] + " " + fields[1] + "\" is not a stage size (1 to 8192 each way)";
        event.width = int(w);
        event.height = int(h);
        return "";
    }
    default:
        return count(0, 0);
    }
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    size_t lineNumber = 0;
    while (std::getline(lines, raw)) {
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.empty() || fields[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        Entry entry;
        if (!wholeNumber(fields[0], kMaxFrame, entry.frame))
            return fail("\"" + fields[0] + "\" is not a frame number (0 to " + std::to_string(kMaxFrame) + ")");
        if (!script._entries.empty() && entry.frame < script._entries.back().frame)
            return fail("frame " + fields[0] + " comes after frame " + std::to_string(script._entries.back().frame));
        if (fields.size() < 2) return fail("the event is missing after the frame number");
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds)
            if (fields[1] == k.name) kind = &k;
        if (!kind) return fail("\"" + fields[1] + "\" is not an event (mousedown, mousemove, mouseup, touchbegin, "
                               "touchmove, touchend, keydown, keyup, back, activate, deactivate, resize)");
        entry.event.type = kind->type;
        const std::string wrong = fill(entry.event, std::vector<std::string>(fields.begin() + 2, fields.end()));
        if (!wrong.empty()) return fail(wrong);
        script._entries.push_back(entry);
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": the file cannot be read";
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, size_t(file.gcount()));
        if (text.size() > kMaxFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
            return std::nullopt;
        }
    }
    if (file.bad()) {
        error = path + ": the file cannot be read";
        return std::nullopt;
    }
    std::optional<InputScript> script = parse(text, error);
    if (!script) error = path + ": " + error;
    return script;
}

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

void InputScript::deliver(uint64_t frame, Stage& stage) {
    while (_next < _entries.size() && _entries[_next].frame <= frame) stage.dispatch(_entries[_next++].event);
}

} // namespace platform
