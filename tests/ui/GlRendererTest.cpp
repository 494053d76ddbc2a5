// The GL renderer on a device that only counts: batching, textures and
// context loss, without a GPU.
#include <gtest/gtest.h>

#include "gfx/NullDevice.h"
#include "ui/GlRenderer.h"
#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Rect.h"

namespace ui {
namespace {

// Holds a counting device, the renderer on it and a root group for one test. Google Test builds a
// new fixture per test, so the device's counters start afresh, but within a test they add up over
// frames; tests therefore compare snapshots or totals.
class GlRendererOnNullDevice : public testing::Test {
protected:
    // Appends the node to root, so the order of calls is the order of the children. The node is
    // returned for the caller to fill in or change later.
    template <typename T>
    std::shared_ptr<T> add(double x, double y, double w, double h) {
        auto node = std::make_shared<T>();
        node->setPosition(x, y);
        node->setSize(w, h);
        root->addChild(node);
        return node;
    }
    // A screen of buttons: picture, caption, plate, picture, caption, plate...
    void buttons(int count, const std::vector<std::shared_ptr<const platform::Bitmap>>& pictures) {
        // Lays out 20 buttons to a row: button 25 lands at x = 300, y = 40. Each one adds three
        // nodes, pictures are reused in turn, and captions repeat after ten. The picture list must
        // not be empty, as its size is the divisor.
        for (int i = 0; i < count; ++i) {
            const double x = (i % 20) * 60, y = (i / 20) * 40;
            add<Image>(x, y, 50, 30)->setPicture(pictures[size_t(i) % pictures.size()]);
            add<Label>(x, y, 50, 20)->setText(std::to_string(i % 10));
            add<Rect>(x, y + 30, 50, 4);
        }
    }
    // Empties the draw list first, so the result counts this frame alone. It also expects render
    // to succeed, which is why the tests that lose the context call render directly for the frame
    // in between.
    size_t drawsOfFrame() {
        device.draws.clear();
        EXPECT_TRUE(renderer.render(*root, 1280, 720));
        return device.draws.size();
    }

    // Must stay declared before the renderer, which is constructed on it and, by reverse order of
    // destruction, is gone before the device is.
    gfx::NullDevice device;
    GlRenderer renderer{device};
    std::shared_ptr<Group> root = std::make_shared<Group>();
};

std::vector<std::shared_ptr<const platform::Bitmap>> smallPictures(int n, int side) {
    std::vector<std::shared_ptr<const platform::Bitmap>> out;
    // Adding i gives each bitmap its own colour, and each is a separate object, so no two can
    // count as the same picture.
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<const platform::Bitmap>(side, side, 0x336699FFu + i));
    return out;
}

TEST_F(GlRendererOnNullDevice, ScreenOfButtonsDrawsInOneRun) {
    buttons(200, smallPictures(8, 64));
    EXPECT_EQ(drawsOfFrame(), 1u) << "pictures, captions and plates share one page";
    // 200 buttons of three nodes make 600 items, and two triangles for each make 1200.
    EXPECT_EQ(renderer.stats().items, 600u);
    EXPECT_EQ(renderer.stats().triangles, 1200u);
    const auto st = renderer.textures().stats();
    EXPECT_EQ(st.pages, 1u);
    EXPECT_EQ(st.pictures, 8u) << "one entry per picture, not per image";
    EXPECT_EQ(st.texts, 10u) << "one entry per distinct caption";
    EXPECT_EQ(drawsOfFrame(), 1u);
    EXPECT_EQ(renderer.textures().stats().pages, 1u) << "the next frame reuses what is there";
}

TEST_F(GlRendererOnNullDevice, DrawsStateForAnOverlay) {
    add<Rect>(0, 0, 10, 10);
    ASSERT_EQ(drawsOfFrame(), 1u);
    const auto& d = device.draws[0];
    EXPECT_TRUE(d.blend);
    EXPECT_FALSE(d.depthTest);
    EXPECT_FALSE(d.depthWrite);
    EXPECT_EQ(d.cull, gfx::CullMode::None);
    EXPECT_EQ(device.clears, 0) << "drawn over the 3D view, never cleared";
}

TEST_F(GlRendererOnNullDevice, OnlyWhatAClipCutsIsDrawnByTheClippingProgram) {
    // A clipping box of 100 x 100 holding a plate inside it, then one across its edge; a plate outside any box.
    auto box = std::make_shared<Group>();
    box->setPosition(100, 100);
    box->setSize(100, 100);
    box->setClipContent(true);
    root->addChild(box);
    // The cut flag follows from the box's size of 100: a plate of 30 at x = 80 reaches 110 and is
    // cut, while those at 10 end at 40 and the one at y = 60 ends at 90.
    const struct {
        const char* name;
        double x, y;
        bool cut;
    } plates[] = {{"inside the box", 10, 10, false}, {"across its edge", 80, 10, true}, {"inside again", 10, 60, false}};
    for (const auto& p : plates) {
        auto plate = std::make_shared<Rect>();
        plate->setPosition(p.x, p.y);
        plate->setSize(30, 30);
        box->addChild(plate);
    }
    add<Rect>(500, 500, 30, 30);
    // Four plates give three runs: inside, cut, then the last two together. The assertion also
    // guards the indexing of draws below.
    ASSERT_EQ(drawsOfFrame(), 3u) << "a run ends where the program changes";
    const gfx::GpuHandle unclipped = device.draws[0].program;
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(device.draws[i].program != unclipped, plates[i].cut) << plates[i].name;
    // A plate takes six indices, two triangles of three, so a count of 12 means two plates.
    EXPECT_EQ(device.draws[2].count, 12u) << "the plate outside any box joins the run of the one inside again";
}

TEST_F(GlRendererOnNullDevice, LargePictureGetsATextureOfItsOwn) {
    auto big = std::make_shared<const platform::Bitmap>(1920, 1080);
    add<Image>(0, 0, 1280, 720)->setPicture(big);
    buttons(10, smallPictures(2, 32));
    EXPECT_EQ(drawsOfFrame(), 2u) << "the background, then the page";
    EXPECT_EQ(renderer.textures().stats().ownTextures, 1u);
}

TEST_F(GlRendererOnNullDevice, FullPagesDrawTheFrameAndRepackAfterIt) {
    // 40 pictures of 250 x 250 fill more than four pages of 1024 x 1024 (16 each).
    const auto pictures = smallPictures(80, 250);
    // A page holds four pictures of 250 along each side, so 80 pictures need five pages. The
    // column repeats after 40, which lets pictures overlap on screen without changing how many are
    // drawn.
    for (int i = 0; i < 80; ++i) add<Image>(i % 40 * 30, 0, 20, 20)->setPicture(pictures[size_t(i)]);
    drawsOfFrame();
    EXPECT_EQ(renderer.stats().items, 80u);
    EXPECT_EQ(renderer.stats().triangles, 160u) << "every picture is drawn in the frame that overflowed";
    EXPECT_EQ(renderer.textures().stats().repacks, 1u);
    // Half of them go: the rest fits on the pages again.
    for (int i = 0; i < 40; ++i) root->removeChild(*root->children().back());
    // The repack count is a running total, so finding it still at 1 after two more frames shows
    // that neither of them overflowed. The 40 pictures left need only three pages.
    drawsOfFrame();
    drawsOfFrame();
    const auto st = renderer.textures().stats();
    EXPECT_EQ(renderer.stats().triangles, 80u);
    EXPECT_EQ(st.repacks, 1u) << "no further overflow";
}

TEST_F(GlRendererOnNullDevice, PictureGivenUpByEveryHolderLeavesTheCache) {
    auto image = add<Image>(0, 0, 100, 100);
    // The image is the only holder the test leaves, since the pointer passed in is a temporary.
    image->setPicture(std::make_shared<const platform::Bitmap>(400, 400));
    drawsOfFrame();
    EXPECT_EQ(renderer.textures().stats().ownTextures, 1u);
    image->setPicture(std::shared_ptr<const platform::Bitmap>());
    // Eviction is not expected in the very next frame, only by the end of these 30. Nothing else
    // is on screen, so no page texture exists either and the live count can reach zero.
    for (uint64_t i = 0; i < 30; ++i) drawsOfFrame();
    EXPECT_EQ(renderer.textures().stats().ownTextures, 0u);
    EXPECT_EQ(device.live(gfx::HandleKind::Texture), 0u) << "its texture is deleted";
}

TEST_F(GlRendererOnNullDevice, ChangingTextStaysWithinThePages) {
    auto score = add<Label>(0, 0, 200, 30);
    score->setFontSize(50);
    // Every value is a new text, 3000 of them from 0 to 20993, so without eviction the cache would
    // hold far more than the 600 allowed below.
    for (int v = 0; v < 3000; ++v) {
        score->setText(std::to_string(v * 7));
        drawsOfFrame();
    }
    const auto st = renderer.textures().stats();
    EXPECT_LE(st.pages, TextureCache::MAX_PAGES);
    EXPECT_LE(st.texts, 600u) << "old texts are let go";
    EXPECT_EQ(device.staleUses, 0);
}

TEST_F(GlRendererOnNullDevice, CountersThatChangeEveryFrameKeepTheScreenInOneRun) {
    buttons(200, smallPictures(8, 64));
    std::vector<std::shared_ptr<Label>> counters;
    // Picks the first 20 captions out of the tree. The check of kind comes first because the
    // static cast does none of its own.
    for (const auto& child : root->children())
        if (child->kind() == NodeKind::Label && counters.size() < 20)
            counters.push_back(std::static_pointer_cast<Label>(child));
    int oneRun = 0;
    const int frames = 400;
    for (int f = 0; f < frames; ++f) {
        // Gives 20 consecutive numbers per frame, and the next frame starts 37 further on: 37 to
        // 56, then 74 to 93. No counter text ever comes back, so each one needs new room on the
        // page.
        for (size_t i = 0; i < counters.size(); ++i) counters[i]->setText(std::to_string(f * 37 + int(i)));
        if (drawsOfFrame() == 1) ++oneRun;
    }
    const auto st = renderer.textures().stats();
    // At least 360 of the 400 frames must be a single draw.
    EXPECT_GE(oneRun, frames * 9 / 10) << "only the frames in which the page runs full take more draws";
    EXPECT_GT(st.repacks, 0u);
    EXPECT_EQ(st.pages, 1u) << "what a frame draws fits on one page, so repacking keeps one";
    EXPECT_EQ(device.staleUses, 0);
}

TEST_F(GlRendererOnNullDevice, ContextLossDrawsNothingThenMakesEverythingAgain) {
    buttons(20, smallPictures(3, 32));
    // At 600 x 600 this picture gets its own texture, so the frame takes two draws and both kinds
    // of texture have to be restored.
    add<Image>(0, 0, 100, 100)->setPicture(std::make_shared<const platform::Bitmap>(600, 600));
    drawsOfFrame();
    // Creation counts are never reset, so exactly twice these values after the restore means that
    // everything was made once more and nothing twice.
    const int programs = device.programBuilds;
    const int textures = device.created[gfx::HandleKind::Texture];
    device.forceContextLoss();
    // Cleared by hand because this frame bypasses drawsOfFrame, and the empty list below must
    // speak for the lost frame only.
    device.draws.clear();
    EXPECT_FALSE(renderer.render(*root, 1280, 720));
    EXPECT_TRUE(device.draws.empty());
    device.forceContextRestore();
    EXPECT_EQ(drawsOfFrame(), 2u);
    EXPECT_EQ(device.programBuilds, 2 * programs) << "both programs again";
    EXPECT_EQ(device.created[gfx::HandleKind::Texture], 2 * textures) << "the page and the large picture again";
    EXPECT_EQ(device.staleUses, 0) << "lost handles are forgotten, not deleted";
}

TEST_F(GlRendererOnNullDevice, NewPicturesGoUpAsAPartOfThePage) {
    buttons(4, smallPictures(2, 32));
    drawsOfFrame();
    EXPECT_EQ(device.textureRegionUpdates, 0) << "the new page goes up whole";
    add<Image>(0, 300, 50, 50)->setPicture(std::make_shared<const platform::Bitmap>(40, 40, 0xFF0000FF));
    drawsOfFrame();
    EXPECT_EQ(device.textureRegionUpdates, 1);
    drawsOfFrame();
    EXPECT_EQ(device.textureRegionUpdates, 1) << "nothing new, nothing sent";
}

// What a frame sent to the GPU: buffers and textures made or written.
struct Uploads {
    // All four are running totals, so two equal snapshots mean that nothing was made or written
    // between them.
    int buffersMade, buffersWritten, texturesMade, textureParts;
    bool operator==(const Uploads&) const = default;
};
// Adds vertex and index buffers together, so a difference of one does not tell which kind was
// written.
Uploads uploadsOf(gfx::NullDevice& d) {
    return {d.created[gfx::HandleKind::VertexBuffer] + d.created[gfx::HandleKind::IndexBuffer],
            d.updated[gfx::HandleKind::VertexBuffer] + d.updated[gfx::HandleKind::IndexBuffer],
            d.created[gfx::HandleKind::Texture], d.textureRegionUpdates};
}

TEST_F(GlRendererOnNullDevice, AFrameInWhichNothingChangedUploadsNothing) {
    buttons(200, smallPictures(8, 64));
    // Added after the buttons, the picture is drawn last from its own texture, which makes two
    // draws: the buttons' run, then this.
    auto big = add<Image>(0, 0, 1280, 720);
    big->setPicture(std::make_shared<const platform::Bitmap>(1920, 1080));
    drawsOfFrame();
    const Uploads first = uploadsOf(device);
    EXPECT_EQ(renderer.stats().bufferUploads, 2u) << "the first frame's vertices and indices";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawsOfFrame(), 2u);
        EXPECT_EQ(uploadsOf(device), first) << "frame " << i;
        EXPECT_EQ(renderer.stats().bufferUploads, 0u);
    }
    // A node moves: its vertices go up in place, the indices and the textures stay.
    big->setPosition(10, 0);
    drawsOfFrame();
    EXPECT_EQ(renderer.stats().bufferUploads, 1u);
    // Builds the expected totals from the first snapshot: one more buffer write and everything
    // else equal, so a buffer made anew or a texture sent again would fail the comparison.
    Uploads moved = first;
    moved.buffersWritten += 1;
    EXPECT_EQ(uploadsOf(device), moved);
    // More vertices than their buffer holds: it is made anew, larger, once.
    buttons(400, smallPictures(8, 64));
    drawsOfFrame();
    const Uploads grown = uploadsOf(device);
    EXPECT_GT(grown.buffersMade, first.buffersMade);
    // A second, unchanged frame shows that the growth settles and the larger buffer is then
    // reused.
    drawsOfFrame();
    EXPECT_EQ(uploadsOf(device), grown);
    EXPECT_EQ(device.live(gfx::HandleKind::VertexBuffer), 1u) << "the smaller one is deleted";
    EXPECT_EQ(device.live(gfx::HandleKind::IndexBuffer), 1u);
    EXPECT_EQ(device.staleUses, 0);
}

TEST_F(GlRendererOnNullDevice, ATextGoesUpOncePerChange) {
    auto clock = add<Label>(0, 0, 200, 30);
    clock->setText("0:00");
    drawsOfFrame();
    // The baseline is taken after the first frame, so whatever it took to set up the page does not
    // count.
    const int parts = device.textureRegionUpdates;
    // Going back to "0:01" costs nothing because that text is still on the page from the first
    // step. The running totals above the baseline are therefore 1, 1, 2, 2, 2.
    const struct {
        const char* text;
        int uploads; // page parts sent in the frame after the change
    } steps[] = {{"0:01", 1}, {"0:01", 0}, {"0:02", 1}, {"0:02", 0}, {"0:01", 0}};
    int expected = parts;
    for (const auto& step : steps) {
        clock->setText(step.text);
        drawsOfFrame();
        expected += step.uploads;
        EXPECT_EQ(device.textureRegionUpdates, expected) << step.text;
        drawsOfFrame();
        EXPECT_EQ(device.textureRegionUpdates, expected) << step.text << ", the frame after";
    }
}

// A picture that can make its pixels again, counting how often it does.
std::shared_ptr<platform::Bitmap> remakable(int w, int h, uint32_t rgba, std::shared_ptr<int> made) {
    auto picture = std::make_shared<platform::Bitmap>(w, h, rgba);
    // The counter is captured as a shared pointer, so it lives as long as the picture that may
    // call the source. Only calls of the source are counted, not the pixels the bitmap was built
    // with.
    picture->setSource([w, h, rgba, made] {
        ++*made;
        return std::optional<platform::Bitmap>(std::in_place, w, h, rgba);
    });
    return picture;
}

TEST_F(GlRendererOnNullDevice, PicturesThatCanBeMadeAgainLetTheirPixelsGoOnceCopied) {
    const auto made = std::make_shared<int>(0);
    const auto small = remakable(64, 64, 0x336699FFu, made);    // onto a page
    const auto large = remakable(600, 400, 0x996633FFu, made);  // a texture of its own
    const auto sheet = remakable(128, 64, 0x339966FFu, made);   // shown by parts
    const auto plain = std::make_shared<const platform::Bitmap>(600, 400, 0x663399FFu);
    add<Image>(0, 0, 64, 64)->setPicture(small);
    auto largeImage = add<Image>(100, 0, 600, 400);
    largeImage->setPicture(large);
    // Shows the left half of a sheet 128 wide, which leaves another part that could still be asked
    // for.
    add<Image>(0, 100, 64, 64)->setPicture(sheet, platform::IntRect{0, 0, 64, 64});
    add<Image>(700, 0, 600, 400)->setPicture(plain);
    drawsOfFrame();
    EXPECT_FALSE(small->holdsPixels()) << "copied onto the page";
    EXPECT_FALSE(large->holdsPixels()) << "copied into its own texture";
    EXPECT_TRUE(sheet->holdsPixels()) << "its next part may come in any frame";
    EXPECT_TRUE(plain->holdsPixels()) << "nothing could make it again";
    EXPECT_EQ(*made, 0);
    // Kept to compare with the uploads after the restore. The vectors are compared in order, so
    // the textures must also go up in the same sequence.
    const std::vector<uint64_t> first = device.texturePixels;
    ASSERT_EQ(first.size(), 3u) << "the page and the two large pictures";

    // A lost context: the textures are made again with the same pixels, the large one cut again from its
    // picture, which is made again for it.
    device.forceContextLoss();
    renderer.render(*root, 1280, 720);
    device.forceContextRestore();
    // Leaves only the uploads of the restored frame in the list; otherwise it would hold the first
    // three as well.
    device.texturePixels.clear();
    drawsOfFrame();
    EXPECT_EQ(device.texturePixels, first);
    EXPECT_EQ(*made, 1) << "only the large picture: the page keeps its own pixels";
    EXPECT_FALSE(large->holdsPixels()) << "let go again once uploaded";
    EXPECT_EQ(device.staleUses, 0);

    // Drawn anew after the cache let its texture go: made again once, and held from then on.
    for (int round = 1; round <= 3; ++round) {
        largeImage->setVisible(false);
        // Draws well past the keep time with the image hidden, so that its texture is dropped and
        // showing it again needs the pixels.
        for (uint64_t i = 0; i <= 2 * TextureCache::KEEP_FRAMES; ++i) drawsOfFrame();
        largeImage->setVisible(true);
        drawsOfFrame();
        // One remake came from the lost context and one from round 1. Rounds 2 and 3 find the
        // pixels still held, so the count stays at 2.
        EXPECT_EQ(*made, 2) << "round " << round;
        EXPECT_TRUE(large->holdsPixels()) << "round " << round << ": a picture that comes and goes is not decoded "
                                          << "each time";
    }
}

TEST_F(GlRendererOnNullDevice, APictureDecodedWhenFirstDrawnLetsItsPixelsGoLikeOneDecodedBefore) {
    // A picture whose first pixels are made by its first draw is no picture made again: the cache lets it go
    // at the end of the frame as it does one that held its pixels before, and keeps only one drawn anew.
    const struct {
        const char* name;
        bool deferred;
    } cases[] = {{"held before", false}, {"made when first drawn", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Device and renderer carry over from the first case, so a new root takes the previous
        // image off the screen; the picture and its counter are new too.
        root = std::make_shared<Group>();
        const auto made = std::make_shared<int>(0);
        const std::shared_ptr<const platform::Bitmap> picture =
            c.deferred ? std::make_shared<const platform::Bitmap>(platform::Bitmap::Deferred(600, 400, [made] {
                ++*made;
                return std::optional<platform::Bitmap>(std::in_place, 600, 400, 0x996633FFu);
            }))
                       : remakable(600, 400, 0x996633FFu, made);
        // Makes sure the case really starts in the state its name says before anything is drawn.
        ASSERT_EQ(picture->deferred(), c.deferred);
        auto image = add<Image>(0, 0, 600, 400);   // a texture of its own
        image->setPicture(picture);
        drawsOfFrame();
        EXPECT_FALSE(picture->holdsPixels()) << "copied into its texture, then let go";
        // The deferred picture has already used its source once by now and the other has not, so
        // later remakes are measured from here: 1 becomes 2, or 0 becomes 1.
        const int first = *made;
        EXPECT_EQ(first, c.deferred ? 1 : 0);

        image->setVisible(false);
        for (uint64_t i = 0; i <= 2 * TextureCache::KEEP_FRAMES; ++i) drawsOfFrame();
        image->setVisible(true);
        drawsOfFrame();
        // The second frame shows that the pixels are not let go one frame later and that no
        // further remake follows.
        drawsOfFrame();
        EXPECT_EQ(*made, first + 1) << "drawn anew after the cache let it go: made again once";
        EXPECT_TRUE(picture->holdsPixels()) << "and held from then on";
    }
}

} // namespace
} // namespace ui
