#pragma once
// The executable's automation options, parsed from the command line:
//   --frames N         run N frames, then exit with 0
//   --screenshot PATH  write the last frame as a PNG
//   --size WxH         window size in pixels
//   --data-dir DIR     where the stores live
//   --fixed-step       every frame advances the clock by exactly 1/30 s
//   --seed N           seed of the random source
//   --input FILE       stage input to replay at its frame numbers (see InputScript)
//   --null-gpu         draw nothing: the null GPU device, no GL context (tests of logic and stores)
//   --stop-at-frame N  the process stops itself (SIGSTOP) once N frames have run
//   --stop-at-write N  the process stops itself at the N-th step of its stores' writes
//   --help             print the options and exit
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct Options {
    static constexpr int MIN_WIDTH = 800;
    static constexpr int MIN_HEIGHT = 480;
    static constexpr int MAX_SIDE = 8192;

    std::optional<int> frames;
    std::optional<std::string> screenshot;
    int width = MIN_WIDTH;
    int height = MIN_HEIGHT;
    std::optional<std::string> dataDir;
    bool fixedStep = false;
    std::optional<uint64_t> seed;
    std::optional<std::string> input;
    bool nullGpu = false;
    std::optional<uint64_t> stopAtFrame;
    std::optional<uint64_t> stopAtWrite;
    bool help = false;

    /// Parses the arguments after the program name. On a bad argument returns
    /// false with a message for the user in error; out is then unspecified.
    static bool parse(const std::vector<std::string>& args, Options& out, std::string& error);
    /// The same for main's argc and argv (argv[0] is skipped).
    static bool parse(int argc, const char* const* argv, Options& out, std::string& error);
    /// The help text listing every option.
    static std::string usage();
};

} // namespace platform
