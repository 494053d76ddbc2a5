// The contact sheet of every solid object (whole and cut in half) and every flat
// picture, drawn by the game's renderer and saved beside the test output as
// contact-sheet.png to be looked at. Each picture shows its figure: a shape in
// the middle of a white frame, and a cut half that is not the whole.
#include "contact-sheet/ContactSheet.h"
#include "support/CommittedSolids.h"
#include "support/GlTestContext.h"
#include "support/ReferencePicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quadrel;

namespace {

// The share of the picture's pixels that are not the white background.
double coveredShare(const platform::Bitmap& picture) {
    int covered = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) covered += (picture.pixel(x, y) & 0xFFFFFF00u) != 0xFFFFFF00u;
    return double(covered) / (double(picture.width()) * picture.height());
}

} // namespace

TEST(ContactSheetGL, ShowsEverySolidWholeAndCutAndEveryPicture) {
    gfx::GlTestContext gl(16, 16);
    ASSERT_TRUE(gl.ok()) << gl.error();
    std::vector<std::string> errors;
    const auto tiles = ContactSheet::render(ContactSheet::committed(QUADREL_SOURCE_DIR), errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    const size_t solids = CommittedSolids::manifest().size();
    ASSERT_GE(tiles.size(), 2 * solids + 7) << "every solid twice and the seven pictures";
    for (size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(tiles[i].name);
        ASSERT_EQ(tiles[i].picture.width(), ContactSheet::TILE_SIZE);
        ASSERT_EQ(tiles[i].picture.height(), ContactSheet::TILE_SIZE);
        const double share = coveredShare(tiles[i].picture);
        EXPECT_GT(share, 0.05) << "the figure is drawn";
        EXPECT_LT(share, i < 2 * solids ? 0.9 : 1.0) << "the figure stands inside the frame";
        if (i < 2 * solids && i % 2 == 1) {
            EXPECT_GT(platform::ReferencePicture::DifferingShare(tiles[i].picture, tiles[i - 1].picture), 0.05)
                << "the cut half differs from the whole";
        }
    }
    const platform::Bitmap sheet = ContactSheet::sheet(tiles);
    EXPECT_TRUE(gfx::GlTestContext::save(sheet, "contact-sheet"));
}
