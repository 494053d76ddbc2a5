// A pad group: its order, picking with ties going to the pad met first,
// pads the pointer skips, and the entries it removes, replaces and hands over.
#include "figure/PadOwner.h"

#include <gtest/gtest.h>

#include "figure/PadObj.h"
#include "figure/PadObject.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/BoxGridMesh.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

// The pads are clones of cell 0 of one figure, so two pads at the same point cover the same pixel
// at the same distance, which the tie test relies on. Members are built in the order written,
// since the harness takes the device, and are destroyed in reverse, so the group and the figure go
// before both.
class PadOwnerTest : public testing::Test {
protected:
    PadOwnerTest() {
        h.game().setup().setBoxObject(true);
        fig = h.figure.load(BoxGridMesh::Make(3, 1, 1), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
        h.show(fig);
        h.place(*fig, {1});
    }
    // A shown pad of cell 0 at a point in front of the camera.
    std::shared_ptr<PadObject> padAt(const glm::dvec3& where) {
        auto p = PadObject::CloneDummyFrom(fig, fig->cells()[0], &h.player);
        h.figure.view.scene().addChild(p);
        p->setPosition(where);
        p->setVisible(true);
        return p;
    }
    // The pixel on which the pad's centre falls, so a pointer put there is over the pad wherever
    // it stands in the view.
    glm::dvec2 pixel(const PadObject& p) { return h.pixelOf(glm::dvec3(p.scenePosition())); }

    gfx::NullDevice device;
    PadHarness h{device};
    std::shared_ptr<PaddedObject> fig;
    PadOwner group;
};

TEST_F(PadOwnerTest, EmptyGroupHasNothingUnderThePointer) {
    const MouseOverResult r = group.getMouseOver(h.view(), 400, 300);
    EXPECT_EQ(r.distance, MouseOverResult::NONE);
    EXPECT_EQ(r.object, nullptr);
}

TEST_F(PadOwnerTest, NearestPadWinsAndOnATieTheOneAddedFirst) {
    const glm::dvec3 eye(h.view().camera().scenePosition());
    // Doubling the vector from the eye to (0, 0, 1000) stays on the same line of sight, so this
    // pad falls on the twins' pixel at twice their distance. All three pads are therefore under
    // the pointer and only distance and order can decide.
    auto far = padAt(eye + (glm::dvec3(0, 0, 1000) - eye) * 2.0);
    auto twinA = padAt({0, 0, 1000});
    auto twinB = padAt({0, 0, 1000});
    group.add(far);
    // The twins are added in the opposite order to their creation, so the answer twinB shows that
    // the place in the group decides. The far pad comes first of all, so being first does not beat
    // being nearer.
    group.add(twinB);
    group.add(twinA);
    const glm::dvec2 px = pixel(*twinA);
    const MouseOverResult r = group.getMouseOver(h.view(), px.x, px.y);
    EXPECT_EQ(r.object, twinB) << "equal distances: the entry met first stays";
    EXPECT_EQ(r.distance, twinA->getMouseDistance(h.view(), px.x, px.y));
    EXPECT_LT(r.distance, far->getMouseDistance(h.view(), px.x, px.y));
}

TEST_F(PadOwnerTest, HiddenPadsAndPadsThatIgnoreThePointerAreSkipped) {
    auto hidden = padAt({0, 0, 1000});
    auto ignoring = padAt({0, 0, 1000});
    const glm::dvec3 eye(h.view().camera().scenePosition());
    // On the same line of sight but twice as far: if either of the two nearer pads were counted,
    // it would win over this one.
    auto behind = padAt(eye + (glm::dvec3(0, 0, 1000) - eye) * 2.0);
    hidden->setVisible(false);
    ignoring->marks().ignoreMouse = true;
    group.addAll({hidden, ignoring});
    const glm::dvec2 px = pixel(*hidden);
    EXPECT_EQ(group.getMouseOver(h.view(), px.x, px.y).object, nullptr);
    group.add(behind);
    EXPECT_EQ(group.getMouseOver(h.view(), px.x, px.y).object, behind);
}

TEST_F(PadOwnerTest, EntriesKeepTheirOrderAndMayStandTwice) {
    auto a = padAt({0, 0, 1000}), b = padAt({0, 0, 1000}), c = padAt({0, 0, 1000});
    group.addAll({a, b, a});
    EXPECT_EQ(group.count(), 3);
    EXPECT_TRUE(group.contains(a.get()));
    EXPECT_FALSE(group.contains(c.get()));
    group.replacePad(b.get(), c);
    EXPECT_EQ(group.pads(), (PadOwner::Pads{a, c, a})) << "replaced in place";
    group.replacePad(b.get(), a);
    EXPECT_EQ(group.pads(), (PadOwner::Pads{a, c, a})) << "an absent entry replaces nothing";
    // The sequence {a, c, a} loses only its entry at index 0; the second entry of the same pad
    // stays and is what getLast() returns below.
    group.remove(a.get());
    EXPECT_EQ(group.pads(), (PadOwner::Pads{c, a})) << "the first entry goes";
    group.remove(b.get());
    EXPECT_EQ(group.count(), 2);
    EXPECT_EQ(group.getLast(), a);
}

TEST_F(PadOwnerTest, CollidedPadsAreGivenUpOnce) {
    auto a = padAt({0, 0, 1000}), b = padAt({0, 0, 1000}), c = padAt({0, 0, 1000});
    group.addAll({a, b, c, b});
    EXPECT_TRUE(group.removeCollided().empty());
    EXPECT_EQ(group.count(), 4);
    // The pads collide in the order c, b while the group holds b before c, so the result {b, c}
    // cannot come from the order of the collisions. Pad b also stands twice in {a, b, c, b}: its
    // one collision takes out index 1 and leaves the entry at index 3.
    c->onCollision({});
    b->onCollision({});
    EXPECT_EQ(group.removeCollided(), (PadOwner::Pads{b, c})) << "in group order";
    EXPECT_EQ(group.pads(), (PadOwner::Pads{a, b})) << "each from its first entry";
    EXPECT_TRUE(group.removeCollided().empty()) << "each collision is given up once";
}

TEST_F(PadOwnerTest, VisiblePadsAreTakenOutInOrder) {
    auto a = padAt({0, 0, 1000}), b = padAt({0, 0, 1000}), c = padAt({0, 0, 1000});
    b->setVisible(false);
    group.addAll({a, b, c});
    EXPECT_EQ(group.removeVisible(), (PadOwner::Pads{a, c}));
    EXPECT_EQ(group.pads(), (PadOwner::Pads{b}));
}

TEST_F(PadOwnerTest, RemoveAllHandsTheSequenceOver) {
    auto a = padAt({0, 0, 1000}), b = padAt({0, 0, 1000});
    group.addAll({a, b});
    PadOwner::Pads all = group.removeAll();
    EXPECT_EQ(all, (PadOwner::Pads{a, b}));
    EXPECT_EQ(group.count(), 0);
    group.add(a);
    EXPECT_EQ(all.size(), 2u) << "later additions go to a new sequence";
    EXPECT_EQ(group.count(), 1);
}

TEST_F(PadOwnerTest, AnimateReachesEveryPad) {
    auto a = padAt({0, 0, 1000}), b = padAt({0, 0, 1000});
    group.addAll({a, b});
    a->setInvisible(true);
    b->setInvisible(true);
    // The invisible state has no on ramp, so a single step of any length brings the wires to alpha
    // 0.
    group.animate(0.1);
    EXPECT_EQ(a->parts().lines->alpha(), 0);
    EXPECT_EQ(b->parts().lines->alpha(), 0);
    // The highlight was never switched, so its clock just runs on from the settled 100 by the step
    // of 0.1.
    EXPECT_DOUBLE_EQ(a->states().highlightedTime(), 100.1);
}

} // namespace
} // namespace quadrel
