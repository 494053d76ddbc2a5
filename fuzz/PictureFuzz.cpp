// Pictures: any bytes decode into a picture within the caps, or into nothing,
// and the same bytes decode into the same pixels every time.
#include "FuzzWorld.h"
#include "platform/Bitmap.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    const size_t cap = 512u * 512u;  // small, so that scaling down is exercised too
    auto first = platform::Bitmap::decode({data, size}, cap);
    if (!first) return 0;
    if (size_t(first->width()) * size_t(first->height()) > cap) std::abort();
    auto second = platform::Bitmap::decode({data, size}, cap);
    if (!second || second->width() != first->width() || second->height() != first->height() ||
        std::memcmp(first->data(), second->data(), size_t(first->width()) * size_t(first->height()) * 4) != 0)
        std::abort();
    return 0;
}
