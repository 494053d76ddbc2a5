// A pad's drag on the null device, seen through the game's camera: the snap
// and connect radii and their blend, destinations that cannot be seen, the
// glide and growth after the pick-up, the flat figure's depth factor, which
// pads take which cells, the set with its swap and its fallback, and the
// shrink back to stage size.
#include "figure/PadObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "descriptors/PadGenerated2DDesc.h"
#include "figure/PadObj.h"
#include "support/BoxGridMesh.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "support/TestNames.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

std::shared_ptr<platform::Bitmap> picture() { return std::make_shared<platform::Bitmap>(4, 4, 0xFF0000FF); }

// A uniform scale by s (an affine transform).
glm::dmat4 scaled(double s) {
    // glm::dmat4(s) puts s on the whole diagonal, w included; the last entry has to go back to 1,
    // or the homogeneous divide would cancel the scale.
    glm::dmat4 m(s);
    m[3][3] = 1;
    return m;
}

// The null device is declared before the harness because the harness is built on it; members are
// destroyed in reverse, so the device also outlives it.
class PadDragTest : public testing::Test {
protected:
    // A box figure of px × py × pz cubes at the figure's depth, nothing placed yet.
    std::shared_ptr<PaddedObject> box(uint32_t px, uint32_t py, uint32_t pz) {
        h.game().setup().setBoxObject(true);
        auto fig = h.figure.load(BoxGridMesh::Make(px, py, pz), {"M"}, {picture()});
        EXPECT_TRUE(fig);
        h.show(fig);
        return fig;
    }
    std::shared_ptr<PadObject> pad(const std::shared_ptr<PaddedObject>& fig, size_t cell) {
        return PadObject::CloneFrom(fig, fig->cells()[cell], &h.player);
    }
    // The pixel of a pad's destination, moved by dx.
    glm::dvec2 destPixel(const PadObject& p, double dx = 0) { return h.pixelOf(p.destPosition()) + glm::dvec2(dx, 0); }

    gfx::NullDevice device;
    PadHarness h{device};
};

// Raised cosine that falls from 1 at e = 0 through 0.5 at e = s / 2 to 0 at e = s. For example
// blend(4.9, 10) is (cos(0.49π) + 1) / 2, about 0.516.
double blend(double e, double s) { return (std::cos(std::numbers::pi * e / s) + 1) / 2; }

// One pointer distance with the state the pad enters with. The weight is the destination's share
// in the resulting position: 1 puts the pad on the destination, 0 leaves it where it was.
struct SnapCase {
    const char* name;
    bool snappedBefore;
    double d;  // pixels from the destination
    double weight;
    bool connect, snappedAfter;
};

// A loose pad is pulled fully within 10 pixels, connects below 15 and is let go at 20. Once
// snapped, the radii are three times as wide: 30, 45 and 60. A loose pad snaps in the full-pull
// zone but not in the blend, while a snapped one stays so through the blend. At 50 pixels,
// snapped, the blend is (50 - 30) / 30 = 2/3 through, so the weight is (cos(2π/3) + 1) / 2 = 0.25.
const SnapCase SNAPS[] = {
    {"on the destination", false, 0, 1, true, true},
    {"within the full snap", false, 9.9, 1, true, true},
    {"in the blend, connecting", false, 14.9, blend(4.9, 10), true, false},
    {"in the blend at the click radius", false, 15, 0.5, false, false},
    {"at the end of the blend", false, 20, 0, false, false},
    {"snapped, within the full snap", true, 29.9, 1, true, true},
    {"snapped, in the blend, connecting", true, 44.9, blend(14.9, 30), true, true},
    {"snapped, in the blend", true, 50, 0.25, false, true},
    {"snapped, at the end of the blend", true, 60, 0, false, false},
};

class PadSnap : public PadDragTest, public testing::WithParamInterface<SnapCase> {};

TEST_P(PadSnap, PullsConnectsAndSnapsByTheDistanceToTheDestination) {
    const SnapCase& c = GetParam();
    auto fig = box(2, 1, 1);
    h.place(*fig, {0});
    auto p = pad(fig, 1);
    const glm::dvec3 dest = p->destPosition();
    // The start lies well off the destination on each axis, so that a wrong weight shows as a
    // clear difference in position.
    const glm::dvec3 start = dest + glm::dvec3(300, 200, -500);
    glm::dvec3 pos = start;
    // The snapped state can't be set directly, so a first call brings it about: 0 pixels away
    // snaps the pad, 100 pixels is outside both sets of radii and leaves it loose.
    const glm::dvec2 before = destPixel(*p, c.snappedBefore ? 0 : 100);
    p->lerpMousePosition(h.view(), before.x, before.y, *fig, pos);
    ASSERT_EQ(p->snapped(), c.snappedBefore);
    // The first call wrote its result into pos, so the start is restored before the measured one.
    pos = start;
    const glm::dvec2 px = destPixel(*p, c.d);
    EXPECT_EQ(p->lerpMousePosition(h.view(), px.x, px.y, *fig, pos), c.connect);
    EXPECT_EQ(p->snapped(), c.snappedAfter);
    EXPECT_NEAR(glm::length(pos - ((1 - c.weight) * start + c.weight * dest)), 0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Radii, PadSnap, testing::ValuesIn(SNAPS), platform::TestNames());

TEST_F(PadDragTest, DestinationThatCannotBeSeenNeverPulls) {
    // The middle cell of 3 × 3 × 3 with all the others placed: every face of it touches a placed cell.
    auto fig = box(3, 3, 3);
    std::vector<size_t> others;
    for (size_t c = 0; c < 27; ++c)
        if (c != 13) others.push_back(c);
    // Cell 13 is (1 * 3 + 1) * 3 + 1, the centre of the grid.
    h.place(*fig, others);
    // The cell is open, so the refusals below come from its being hidden and not from its being
    // closed.
    ASSERT_EQ(fig->cells()[13]->distance, 1);
    auto p = pad(fig, 13);
    EXPECT_FALSE(p->checkIfDestIsVisible(h.view(), *fig));
    glm::dvec3 pos(1, 2, 3);
    // The pointer is exactly on the projected destination, where a visible one would pull with
    // full weight.
    const glm::dvec2 px = destPixel(*p);
    EXPECT_FALSE(p->lerpMousePosition(h.view(), px.x, px.y, *fig, pos));
    EXPECT_EQ(pos, glm::dvec3(1, 2, 3));
    EXPECT_FALSE(p->snapped());
    p->onAcquire(0);
    p->onRootMouseMove(h.view(), px.x, px.y, *fig, 1000);
    EXPECT_FALSE(p->connected());

    // An open cell cut away by the slice intervals is not seen either.
    auto row = box(2, 1, 1);
    h.place(*row, {0});
    auto q = pad(row, 1);
    const glm::dvec2 qx = destPixel(*q);
    glm::dvec3 qpos(0.0);
    // This call has to succeed first: it snaps the pad, so the clip alone explains why the next
    // call fails, and the last check shows that an unseen destination also drops the snap.
    ASSERT_TRUE(q->lerpMousePosition(h.view(), qx.x, qx.y, *row, qpos));
    row->setClip({0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(q->lerpMousePosition(h.view(), qx.x, qx.y, *row, qpos));
    EXPECT_FALSE(q->snapped());
}

TEST_F(PadDragTest, PickedUpPadGlidesToThePointerAndGrowsToTheHeldSize) {
    auto fig = box(2, 1, 1);
    h.place(*fig, {0});
    // The maximum is raised before the factor, so that four times the minimum lies within the zoom
    // range. The factor is then read back as k and not assumed.
    h.game().setZoomMax(h.game().zoomMin() * 4);
    h.game().setZoomFactor(h.game().zoomMin() * 4);
    const double k = h.game().zoomFactor();
    auto p = h.deal(*fig).at(0);
    const glm::dvec3 pickUp = p->position();
    const double t0 = 5000;
    p->onAcquire(t0);
    const glm::dvec2 pointer(60, 40);  // far from the figure
    const glm::dvec3 m = p->getMousePosition(h.view(), pointer.x, pointer.y);
    EXPECT_NEAR(m.z, 4500, 1e-6) << "the pointer's ray at the held depth";
    const glm::dmat4 turn = h.game().getRotation(false);
    struct Case {
        double ms, glide, scale;
    };
    // The glide follows 1 - (1 - t / 400)^4: at 200 ms that is 1 - 0.5^4 = 0.9375, at 66.7 ms 1 -
    // (5/6)^4, about 0.518. The growth is even in the exponent and ends sooner: k^0 at the start,
    // k^0.5 at 66.7 ms, k by 200 ms.
    const Case cases[] = {
        {0, 0, 1},
        {400.0 / 6, 1 - std::pow(5.0 / 6, 4), std::sqrt(k)},
        {200, 0.9375, k},
        {400, 1, k},
        {1000, 1, k},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        p->onRootMouseMove(h.view(), pointer.x, pointer.y, *fig, t0 + c.ms);
        EXPECT_FALSE(p->connected());
        EXPECT_NEAR(glm::length(p->position() - (c.glide * m + (1 - c.glide) * pickUp)), 0, 1e-6);
        // The figure's transform is held in floats: its turn is a rotation to about 1e-7.
        EXPECT_NEAR(p->scale() / c.scale, 1, 1e-6);
        // The first three columns hold turn times scale. Dividing the difference by the scale
        // makes the tolerance relative, and the check already holds at 0 ms, when the glide has
        // not begun.
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(glm::length(glm::dvec3(p->transform()[col]) - glm::dvec3(turn[col]) * c.scale) / c.scale, 0,
                        1e-12)
                << "the figure's orientation, taken at once";
    }
}

TEST_F(PadDragTest, PadOverAFlatFigureLooksAsLargeAsItsCells) {
    h.game().setup().setFlatObject(true);
    auto mesh = std::make_shared<MeshData>();
    PadGenerated2DDesc::CreateTxtRect(*mesh, 2, 1, 1.0);
    auto fig = h.figure.load(mesh, {"M"}, {picture()});
    ASSERT_TRUE(fig);
    h.show(fig);
    h.place(*fig, {0});
    auto p = h.deal(*fig).at(0);
    p->onAcquire(0);
    // A second after the pick-up the growth is over, so the scale below is the final one.
    p->onRootMouseMove(h.view(), 60, 40, *fig, 1000);
    const glm::dvec3 eye(h.view().camera().scenePosition());
    // Under perspective, size on screen goes as scale over distance from the eye. A pad held at
    // half the figure's distance therefore needs half the figure's zoom to look like one of its
    // cells.
    const double depth = glm::length(p->position() - eye) / glm::length(h.game().getActualPosition() - eye);
    EXPECT_NEAR(p->scale() / (h.game().zoomFactor() * depth), 1, 1e-6);
}

TEST_F(PadDragTest, PadOnItsDestinationSitsThereAndTheReleaseSetsIt) {
    auto fig = box(2, 1, 1);
    h.place(*fig, {0});
    auto p = h.deal(*fig).at(0);
    p->onAcquire(0);
    const glm::dvec2 px = destPixel(*p);
    // A full second has passed since the pick-up, so the glide is complete and the position is
    // that of the snapped pad alone.
    p->onRootMouseMove(h.view(), px.x, px.y, *fig, 1000);
    EXPECT_TRUE(p->connected());
    EXPECT_TRUE(p->snapped());
    EXPECT_NEAR(glm::length(p->position() - p->destPosition()), 0, 1e-6);
    // The release reports whether the last drag step connected; it is setConnected that fills the
    // cell and returns the pad that was set.
    EXPECT_TRUE(p->onRelease(1000));
    EXPECT_EQ(p->setConnected(h.view(), px.x, px.y, *fig), p);
    EXPECT_TRUE(fig->cells()[1]->placed);

    // A drag step away from every destination: the release does not connect.
    auto row = box(2, 1, 1);
    h.place(*row, {0});
    auto q = h.deal(*row).at(0);
    q->onAcquire(0);
    q->onRootMouseMove(h.view(), 60, 40, *row, 1000);
    EXPECT_FALSE(q->onRelease(1000));
}

TEST_F(PadDragTest, SurfaceCellTakesOnlyItsOwnPad) {
    // Three cells along x, the middle one placed: both ends are open surface cells of one colour.
    auto fig = box(3, 1, 1);
    h.place(*fig, {1});
    auto a = pad(fig, 0), b = pad(fig, 2);
    // With equal colours, the inequality below must come from the cells being on the surface.
    ASSERT_EQ(fig->cells()[0]->colorIndex, fig->cells()[2]->colorIndex);
    EXPECT_FALSE(a->equals(*b));
    EXPECT_TRUE(a->equals(*a));
    a->onAcquire(0);
    const glm::dvec2 overB = destPixel(*b);
    // The pointer is on the other cell's destination, which would connect if the two pads were
    // equal.
    a->onRootMouseMove(h.view(), overB.x, overB.y, *fig, 1000);
    EXPECT_FALSE(a->connected());
    // Released there anyway, the pad goes into its own open cell.
    EXPECT_EQ(a->setConnected(h.view(), overB.x, overB.y, *fig), a);
    EXPECT_TRUE(fig->cells()[0]->placed);
    EXPECT_FALSE(fig->cells()[2]->placed);
}

TEST_F(PadDragTest, EqualInnerPadsSwapAtTheSet) {
    // Two inner cells of one colour, side by side along x, both open.
    auto fig = box(4, 4, 4);
    // Cells are numbered (x * 4 + y) * 4 + z, so these are 21 at (1, 1, 1) and 37 at (2, 1, 1).
    // Neither has a coordinate of 0 or 3, which keeps both off the surface.
    const size_t x = (1 * 4 + 1) * 4 + 1, y = (2 * 4 + 1) * 4 + 1;
    // Closing the whole grid first leaves just the two cells opened below as candidates for the
    // held pad.
    for (const auto& cell : fig->cells()) cell->distance = PaddedObject::UNREACHED_DISTANCE;
    fig->cells()[x]->distance = 1;
    fig->cells()[y]->distance = 1;
    ASSERT_FALSE(fig->cells()[x]->surface);
    ASSERT_FALSE(fig->cells()[y]->surface);
    auto held = pad(fig, x), other = pad(fig, y);
    EXPECT_TRUE(held->equals(*other));
    held->setPosition({-200, 0, 3000});
    held->setVisible(true);
    // A scale of its own makes the other pad's transform distinct, so that the exchange below can
    // be told from a mere move.
    other->setTransform(scaled(2));
    other->setPosition({200, 0, 3000});
    other->setVisible(false);
    const glm::dmat4 otherBefore = other->transform();

    held->onAcquire(0);
    const glm::dvec2 overY = destPixel(*other);
    held->onRootMouseMove(h.view(), overY.x, overY.y, *fig, 1000);
    ASSERT_TRUE(held->connected());
    // Taken before the set, because setConnected exchanges the two pads' transforms and
    // visibility.
    const glm::dmat4 released = held->transform();
    EXPECT_TRUE(held->onRelease(1000));
    const auto set = held->setConnected(h.view(), overY.x, overY.y, *fig);
    EXPECT_EQ(set, other) << "the pad of the cell under the pointer is set";
    EXPECT_TRUE(fig->cells()[y]->placed);
    EXPECT_FALSE(fig->cells()[x]->placed);
    EXPECT_EQ(other->transform(), released) << "it stands where the held pad was released";
    EXPECT_TRUE(other->visible());
    EXPECT_EQ(held->transform(), otherBefore) << "the held pad takes its place on the stage";
    EXPECT_FALSE(held->visible());
    EXPECT_EQ(held->padObj(), fig->cells()[x]) << "and stays the pad of its own, still open cell";
    EXPECT_EQ(fig->cells()[x]->getPad(0), held);
}

// A state of the pad's own cell before a release with no destination, and whether that release
// fills it.
struct FallbackCase {
    const char* name;
    int32_t distance;
    bool placedBefore;
    bool set;
};

// Any ring that has been reached counts as open, the second as well as the first. The two marker
// distances refuse, and so does a cell that is already filled.
const FallbackCase FALLBACKS[] = {
    {"open", 1, false, true},
    {"open one ring further", 2, false, true},
    {"unreached", PaddedObject::UNREACHED_DISTANCE, false, false},
    {"held back", PaddedObject::HELD_BACK_DISTANCE, false, false},
    {"placed already", 0, true, false},
};

class PadSetFallback : public PadDragTest, public testing::WithParamInterface<FallbackCase> {};

TEST_P(PadSetFallback, ReleasedWithoutADestinationOnlyAnOpenOwnCellIsSet) {
    const FallbackCase& c = GetParam();
    auto fig = box(2, 1, 1);
    h.place(*fig, {0});
    auto p = pad(fig, 1);
    // Distance and placed flag are written straight into the cell, overriding what placing cell 0
    // gave it.
    fig->cells()[1]->distance = c.distance;
    fig->cells()[1]->placed = c.placedBefore;
    // No drag step came before, so there is no connected destination and the fallback to the own
    // cell decides.
    const auto set = p->setConnected(h.view(), 60, 40, *fig);
    EXPECT_EQ(set, c.set ? p : nullptr);
    // A refused release returns null but leaves a cell that was already placed as it was.
    EXPECT_EQ(fig->cells()[1]->placed, c.set || c.placedBefore);
    EXPECT_FALSE(p->connected());
}

INSTANTIATE_TEST_SUITE_P(OwnCell, PadSetFallback, testing::ValuesIn(FALLBACKS), platform::TestNames());

TEST_F(PadDragTest, ReleasedPadShrinksBackToScaleOne) {
    auto fig = box(2, 1, 1);
    h.place(*fig, {0});
    h.game().setZoomMax(h.game().zoomMin() * 4);
    h.game().setZoomFactor(h.game().zoomMin() * 4);
    struct Case {
        double padScale, ms;
        double heldScale;  // the scale the shrink starts from
        double share;      // 1 - u of the shrink
    };
    const double k = h.game().zoomFactor();
    // The scale is heldScale^(1 - u), with u = t / 133.3 ms stopped at 1. With k = 4, half way at
    // 66.7 ms gives 4^0.5 = 2. A pad scale of 0.5 doubles the held scale, so the same moment gives
    // 8^0.5, about 2.83.
    const Case cases[] = {
        {1, 0, k, 1}, {1, 200.0 / 3, k, 0.5}, {1, 400.0 / 3, k, 0}, {1, 5000, k, 0}, {0.5, 200.0 / 3, 2 * k, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        h.game().setup().setPadScale(c.padScale);
        auto p = pad(fig, 1);
        p->setTransform(scaled(c.heldScale));
        p->startUnzoom(1000);
        p->unzoom(1000 + c.ms);
        EXPECT_NEAR(p->scale(), std::pow(c.heldScale, c.share), 1e-9);
        // A step long after the end stays at 1, so the exponent does not run on below zero.
        p->unzoom(1000 + 10000);
        EXPECT_NEAR(p->scale(), 1, 1e-12);
        // Leaving the scene frees the cell's slot for the pad of the next case.
        p->onRemoveFromScene();
    }
    // Before any start the pad is brought to scale 1.
    auto fresh = pad(fig, 1);
    fresh->setTransform(scaled(3));
    fresh->unzoom(1000);
    EXPECT_NEAR(fresh->scale(), 1, 1e-12);
}

} // namespace
} // namespace quadrel
