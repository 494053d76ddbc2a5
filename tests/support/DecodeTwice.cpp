/*
 * Decodes the same bytes twice under the same limits and compares the messages first, then the
 * pixels. Its checks are non-fatal, so a mismatch marks the test failed while the code carries on
 * to a return value.
 */
#include "support/DecodeTwice.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {

std::vector<uint32_t> DecodeTwice::Pixels(const Bitmap& b) {
    std::vector<uint32_t> out;
    // Each side is widened before multiplying, so the product is not computed in int.
    out.reserve(size_t(b.width()) * size_t(b.height()));
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.pixel(x, y));
    return out;
}

std::optional<Bitmap> DecodeTwice::Expect(std::span<const uint8_t> bytes, const char* reason) {
    std::string first, second;
    auto a = Bitmap::decode(bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &first);
    const auto b = Bitmap::decode(bytes, Bitmap::DEFAULT_MAX_PIXELS, true, &second);
    EXPECT_EQ(first, second) << "the same bytes, the same answer";
    if (reason) {
        EXPECT_FALSE(a) << "decoded where it should fail";
        EXPECT_NE(first.find("picture:"), std::string::npos) << first;
        EXPECT_NE(first.find(reason), std::string::npos) << first;
        return std::nullopt;
    }
    if (!a) {
        EXPECT_NE(first.find("picture:"), std::string::npos) << "a failure gives its reason: " << first;
        return std::nullopt;
    }
    EXPECT_TRUE(b) << second;
    // EXPECT_TRUE does not stop the test, so b may still be empty here and must not be
    // dereferenced unchecked.
    if (b) { EXPECT_EQ(Pixels(*a), Pixels(*b)) << "the same bytes, the same pixels"; }
    return a;
}

} // namespace platform
