/*
 * Turns command-line arguments into an Options value in one pass from left to right, stopping at
 * the first bad argument with a message that names it. Options that take a value consume the
 * following argument, and a repeated option keeps its last value. Conflicts between options are
 * checked once all have been read.
 */
#include "platform/Options.h"

#include <charconv>
#include <limits>

namespace platform {

namespace {

// Only plain decimal digits count: no sign, blank or trailing text.
template <typename T>
bool parseNumber(const std::string& text, T& value) {
    // from_chars alone would accept a minus sign for signed types and would stop quietly at
    // trailing text, so "-5" and "12a" are refused here first.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still overflow the type: "3000000000" fails for a 32-bit int but passes for
    // uint64_t.
    return ec == std::errc() && end == text.data() + text.size();
}

bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "800x480" gives 800 and 480. In "800x480x2" the second part is
    // "480x2", which parseNumber refuses, as it does the empty part of "800x".
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height);
}

} // namespace

bool Options::parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Starting from defaults keeps values of an earlier parse from leaking into this one.
    out = Options();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures i by reference, so taking the value also moves the loop past it; otherwise the
        // value would be read as an option next.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = arg + ": a value is missing";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help") {
            // Parsing goes on after --help, so a bad argument later in the list still fails the
            // parse.
            out.help = true;
        } else if (arg == "--fixed-step") {
            out.fixedStep = true;
        } else if (arg == "--null-gpu") {
            out.nullGpu = true;
        } else if (arg == "--stop-at-frame" || arg == "--stop-at-write") {
            if (!value(v)) return false;
            uint64_t n = 0;
            // parseNumber lets 0 through, so the lower limit needs its own test.
            if (!parseNumber(v, n) || n < 1) {
                error = arg + ": \"" + v + "\" is not a whole number from 1 on";
                return false;
            }
            (arg == "--stop-at-frame" ? out.stopAtFrame : out.stopAtWrite) = n;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            int n = 0;
            if (!parseNumber(v, n) || n < 1) {
                error = "--frames: \"" + v + "\" is not a whole number of frames from 1 on";
                return false;
            }
            out.frames = n;
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--screenshot: the path is empty";
                return false;
            }
            out.screenshot = v;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (!parseSize(v, w, h)) {
                error = "--size: \"" + v + "\" is not of the form WIDTHxHEIGHT, e.g. 800x480";
                return false;
            }
            // Each side has its own minimum but they share one maximum, and the limits themselves
            // are allowed: 800x480 passes, 799x480 does not.
            if (w < MIN_WIDTH || h < MIN_HEIGHT || w > MAX_SIDE || h > MAX_SIDE) {
                error = "--size: " + v + " lies outside " + std::to_string(MIN_WIDTH) + "x" +
                        std::to_string(MIN_HEIGHT) + " to " + std::to_string(MAX_SIDE) + "x" + std::to_string(MAX_SIDE);
                return false;
            }
            out.width = w;
            out.height = h;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir: the folder is empty";
                return false;
            }
            out.dataDir = v;
        } else if (arg == "--input") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--input: the path is empty";
                return false;
            }
            out.input = v;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            uint64_t seed = 0;
            // 0 is a valid seed; an unset optional is what marks the option as absent.
            if (!parseNumber(v, seed)) {
                error = "--seed: \"" + v + "\" is not a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint64_t>::max());
                return false;
            }
            out.seed = seed;
        } else {
            error = "unknown option \"" + arg + "\" (see --help)";
            return false;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (out.nullGpu && out.screenshot) {
        error = "--screenshot: nothing is drawn with --null-gpu";
        return false;
    }
    return true;
}

bool Options::parse(int argc, const char* const* argv, Options& out, std::string& error) {
    std::vector<std::string> args;
    // Starts at 1 to skip the program name; an argc of 0 or 1 gives an empty list, which parses to
    // the defaults.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse(args, out, error);
}

std::string Options::usage() {
    // The size range is typed into this text, so it has to change together with MIN_WIDTH,
    // MIN_HEIGHT and MAX_SIDE.
    return "usage: quadrel [options]\n"
           "  --frames N         run N frames, then exit with 0\n"
           "  --screenshot PATH  write the last frame as a PNG\n"
           "  --size WxH         window size in pixels (from 800x480 to 8192x8192)\n"
           "  --data-dir DIR     where the stores live (default: the user's data folder)\n"
           "  --fixed-step       every frame advances the clock by exactly 1/30 s\n"
           "  --seed N           seed of the random source\n"
           "  --input FILE       replay the stage input in FILE (lines \"FRAME EVENT VALUES...\")\n"
           "  --null-gpu         draw nothing (no GL context): for runs that test logic and stores\n"
           "  --stop-at-frame N  stop the process (SIGSTOP) once N frames have run, for a test to kill it\n"
           "  --stop-at-write N  stop the process (SIGSTOP) at the N-th step of its stores' writes\n"
           "  --help             show this text\n";
}

} // namespace platform
