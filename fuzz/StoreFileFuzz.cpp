// Store files: any bytes decode into entries or are refused with a reason; what
// decodes encodes back to a file that decodes to the same entries.
#include "FuzzWorld.h"
#include "platform/StoreFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    std::map<std::string, std::string> entries;
    std::string error;
    if (!platform::StoreFormat::decode(quadrel::fuzz::text(data, size), entries, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::map<std::string, std::string> again;
    if (!platform::StoreFormat::decode(platform::StoreFormat::encode(entries), again, error) || again != entries)
        std::abort();
    return 0;
}
