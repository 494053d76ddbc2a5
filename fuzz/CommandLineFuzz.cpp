// The command line: any arguments (one per line of the input) parse or are refused with a reason.
#include "FuzzWorld.h"
#include "platform/Options.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    std::vector<std::string> args = quadrel::fuzz::split(quadrel::fuzz::text(data, size), "\n", 64);
    args.insert(args.begin(), "quadrel");
    platform::Options options;
    std::string error;
    const bool ok = platform::Options::parse(args, options, error);
    if (!ok && error.empty()) std::abort();
    return 0;
}
