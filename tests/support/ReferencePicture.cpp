#include "support/ReferencePicture.h"

#include "support/GlTestContext.h"
#include "support/Rgb.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

void ReferencePicture::Expect(const Bitmap& frame, const std::string& reference, const std::string& name) {
    const std::string path = TestFiles::source(reference);
    if (std::getenv("QUADREL_UPDATE_REFERENCES")) {
        ASSERT_TRUE(frame.writePng(path)) << path;
        GTEST_SKIP() << "reference written: " << path;
    }
    const int w = frame.width(), h = frame.height();
    const auto want = TestFiles::readPicture(path);
    ASSERT_TRUE(want.has_value()) << "no reference picture " << path << " (QUADREL_UPDATE_REFERENCES=1 writes it)";
    ASSERT_EQ(want->width(), w);
    ASSERT_EQ(want->height(), h);
    size_t off = 0;
    double total = 0;
    Bitmap diff(w, h, 0x000000FF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = Rgb::at(frame, x, y), b = Rgb::at(*want, x, y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            total += d;
            if (d > 48) {
                ++off;
                diff.setPixel(x, y, 0xFF0000FF);
            }
        }
    gfx::GlTestContext::save(diff, name + "_diff");
    EXPECT_LT(double(off) / (double(w) * h), 0.002) << off << " pixels differ by more than 48";
    EXPECT_LT(total / (double(w) * h), 1.5) << "mean difference";
}

} // namespace platform
