// Base64: any text decodes without fault, and what is encoded decodes back to itself.
#include "FuzzWorld.h"
#include "helper/Base64.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    (void)quadrel::Base64::decode(quadrel::fuzz::text(data, size));
    const std::string encoded = quadrel::Base64::encode({data, size});
    const std::vector<uint8_t> back = quadrel::Base64::decode(encoded);
    if (back.size() != size || (size && !std::equal(back.begin(), back.end(), data))) std::abort();
    return 0;
}
