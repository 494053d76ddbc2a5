// The number reader: every field reads without fault, and a whole-number field
// that scans reads the same through every entry point.
#include "FuzzWorld.h"
#include "helper/NumberParse.h"

#include <cstdlib>

using quadrel::NumberParse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    const std::string_view field = quadrel::fuzz::text(data, size);
    int64_t integer = 0;
    double real = 0;
    if (NumberParse::readInteger(field, integer) > size) std::abort();
    if (NumberParse::readReal(field, real) > size) std::abort();
    (void)NumberParse::scanReal(field);
    (void)NumberParse::toReal(field);
    (void)NumberParse::toUint(field);
    const int32_t asInt = NumberParse::toInt(field);
    if (auto scanned = NumberParse::scanInteger(field); scanned && *scanned >= INT32_MIN && *scanned <= INT32_MAX &&
                                                        asInt != int32_t(*scanned))
        std::abort();
    return 0;
}
