/*
 * Checks what the node types have in common: how points map between a node and the stage, where
 * its size comes from, how properties are reached by name, and how parents, children and masks are
 * linked. Transform and property cases are tables run through parameterised tests, and each case
 * builds its own nodes. The tree tests also cover ownership: groups keep children alive through
 * shared pointers, while a child's link to its parent must not outlast the group.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "support/TestNames.h"

#include "ui/Group.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/Rect.h"

namespace ui {
namespace {

// ---- transforms ---------------------------------------------------------------------------

struct TransformCase {
    const char* name;
    std::function<std::shared_ptr<Node>(Group& root)> build; // returns the node whose points are mapped
    Point local;
    Point global;
};

// Makes a rectangle and hangs it in the parent, which then shares ownership, so a caller may drop
// the returned pointer.
std::shared_ptr<Rect> box(Group& parent, double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>();
    r->setPosition(x, y);
    r->setSize(w, h);
    parent.addChild(r);
    return r;
}

const TransformCase TRANSFORMS[] = {
    {"Moved", [](Group& g) { return box(g, 10, 20, 5, 5); }, {0, 0}, {10, 20}},
    {"ScaledThenMoved",
     [](Group& g) {
         // The scale applies before the position: x is 10 + 2 * 5 = 20 and y is 0 + 3 * 5 = 15.
         auto r = box(g, 10, 0, 5, 5);
         r->setScaleX(2), r->setScaleY(3);
         return r;
     },
     {5, 5}, {20, 15}},
    {"TurnedClockwise",
     [](Group& g) {
         // The y axis points down, so a positive quarter turn carries a point on the x axis to the
         // positive y axis.
         auto r = box(g, 0, 0, 5, 5);
         r->setRotation(90);
         return r;
     },
     {10, 0}, {0, 10}},
    {"InsideAScaledGroup",
     [](Group& g) {
         // The inner position is scaled along with the point: x is 100 + 2 * (10 + 1) = 122 and y
         // is 2 * 1 = 2.
         auto parent = std::make_shared<Group>();
         parent->setX(100);
         parent->setScaleX(2), parent->setScaleY(2);
         g.addChild(parent);
         return box(*parent, 10, 0, 5, 5);
     },
     {1, 1}, {122, 2}},
    {"ExplicitMatrixReplacesTheLayout",
     [](Group& g) {
         // Neither the position (100, 100) nor the 30 degree turn may show in the result: only the
         // matrix counts, giving (1 + 5, 1 + 7).
         auto r = box(g, 100, 100, 5, 5);
         r->setRotation(30);
         r->setMatrix(platform::Affine::translation(5, 7));
         return r;
     },
     {1, 1}, {6, 8}},
    {"PulseScalesAboutTheCentre",
     [](Group& g) {
         // The centre (50, 50) stays put, so the corner moves to 50 - 1.2 * 50 = -10 on both axes.
         auto r = box(g, 0, 0, 100, 100);
         r->setPulse(1.2);
         return r;
     },
     {0, 0}, {-10, -10}},
    {"PulseMultipliesTheLaidOutScale", // laid out at 0.5, pulsed 1.2: 0.6 about the centre
     [](Group& g) {
         // Layout alone puts the centre at 25. The far corner is 50 local units from it, so it
         // ends at 25 + 0.6 * 50 = 55.
         auto r = box(g, 0, 0, 100, 100);
         r->setScaleX(0.5), r->setScaleY(0.5);
         r->setPulse(1.2);
         return r;
     },
     {100, 100}, {55, 55}},
    {"PulseRidesOnAnExplicitMatrix",
     [](Group& g) {
         // The matrix carries the centre to (250, 50). Doubling about that point puts the corner
         // at 250 - 100 = 150 and 50 - 100 = -50.
         auto r = box(g, 0, 0, 100, 100);
         r->setMatrix(platform::Affine::translation(200, 0));
         r->setPulse(2);
         return r;
     },
     {0, 0}, {150, -50}},
    {"LeftAlignedLabelPulsesAboutItsLeftEdge",
     [](Group& g) {
         // The fixed point is the middle of the left edge, (0, 20). The x stays 0 while y becomes
         // 20 - 2 * 20 = -20, so the text does not slide away from its margin.
         auto l = std::make_shared<Label>("x");
         l->setSize(200, 40);
         l->setPulse(2);
         g.addChild(l);
         return l;
     },
     {0, 0}, {0, -20}},
    {"RightAlignedLabelPulsesAboutItsRightEdge",
     [](Group& g) {
         // Here the fixed point is (200, 20), so the lower right corner keeps its x and y becomes
         // 20 + 2 * 20 = 60.
         auto l = std::make_shared<Label>("x");
         l->setSize(200, 40);
         l->setTextAlign(TextAlign::Right);
         l->setPulse(2);
         g.addChild(l);
         return l;
     },
     {200, 40}, {200, 60}},
};

class NodeTransform : public testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransform, MapsOwnPointsToTheStageAndBack) {
    const TransformCase& c = GetParam();
    auto root = std::make_shared<Group>();
    auto node = c.build(*root);
    const Point g = node->localToGlobal(c.local);
    EXPECT_NEAR(g.x, c.global.x, 1e-9);
    EXPECT_NEAR(g.y, c.global.y, 1e-9);
    // Starts from the expected stage point and not from g, so an error in the forward mapping
    // cannot cancel one in the inverse.
    const Point back = node->globalToLocal(c.global);
    EXPECT_NEAR(back.x, c.local.x, 1e-9);
    EXPECT_NEAR(back.y, c.local.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, NodeTransform, testing::ValuesIn(TRANSFORMS), platform::TestNames());

TEST(NodeTransform, LayoutLeavesTheRunningPulseAlone) {
    auto r = std::make_shared<Rect>();
    r->setSize(100, 100);
    r->setPulse(1.5);
    r->setPosition(40, 40);
    r->setScaleX(2), r->setScaleY(2);
    // Clearing the matrix belongs to layout too, so it must leave the pulse as it is, like the
    // position and scale setters above.
    r->clearMatrix();
    EXPECT_EQ(r->pulse(), 1.5);
    // Laid out at 2, pulsed 1.5 about the centre: 300 pixels wide.
    EXPECT_NEAR(r->localToGlobal({100, 0}).x - r->localToGlobal({0, 0}).x, 300, 1e-9);
}

TEST(NodeTransform, SingularTransformHasNoLocalPoint) {
    auto r = std::make_shared<Rect>();
    // A zero x scale squashes the plane onto a line, so there is no inverse. The answer is NaN in
    // both coordinates, which has to be tested with isnan because NaN never equals itself.
    r->setScaleX(0);
    const Point p = r->globalToLocal({3, 4});
    EXPECT_TRUE(std::isnan(p.x) && std::isnan(p.y));
}

// ---- size ---------------------------------------------------------------------------------------

TEST(NodeSize, SetSizeWinsOverMeasuredUntilSetToNotANumber) {
    auto image = std::make_shared<Image>();
    image->setPicture(platform::Bitmap(30, 20));
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 20);
    image->setSize(100, 50);
    EXPECT_EQ(image->width(), 100);
    // NaN gives up the set width only. The width falls back to the picture's 30 while the height
    // set to 50 stays.
    image->setWidth(NAN);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 50);
}

TEST(NodeSize, FillingNodeFollowsItsParent) {
    auto screen = std::make_shared<Group>();
    screen->setSize(800, 480);
    auto layer = std::make_shared<Group>();
    layer->setFillsParent(true);
    screen->addChild(layer);
    EXPECT_EQ(layer->width(), 800);
    // The layer is not touched after this, so its size has to be derived from the parent and not
    // copied when the flag is set.
    screen->setSize(1280, 720);
    EXPECT_EQ(layer->width(), 1280);
    EXPECT_EQ(layer->height(), 720);
    layer->removeFromParent();
    EXPECT_EQ(layer->width(), 0) << "no parent, nothing set";
}

TEST(NodeSize, ImageCutIsHeldInsideItsPicture) {
    auto image = std::make_shared<Image>();
    auto sheet = std::make_shared<const platform::Bitmap>(64, 40);
    image->setPicture(sheet, {48, 30, 32, 32});
    // From (48, 30) the 64 x 40 sheet has only 16 columns and 10 rows left, so the 32 x 32 request
    // shrinks to that.
    EXPECT_EQ(image->source(), (platform::IntRect{48, 30, 16, 10}));
    // The cut starts at column 100, past the sheet's 64, and so nothing of it remains.
    image->setPicture(sheet, {100, 0, 10, 10});
    EXPECT_EQ(image->sourceWidth(), 0);
    // The largest int as a size must be cut down like any other, without the arithmetic
    // overflowing on the way.
    image->setPicture(sheet, {0, 0, 2147483647, 2147483647});
    EXPECT_EQ(image->source(), (platform::IntRect{0, 0, 64, 40}));
}

// ---- named properties -----------------------------------------------------------------------------

struct PropertyCase {
    const char* name;
    double value;
};

class NodeProperty : public testing::TestWithParam<PropertyCase> {};

TEST_P(NodeProperty, ReadsBackWhatWasWritten) {
    const auto [name, value] = GetParam();
    std::shared_ptr<Node> nodes[] = {std::make_shared<Rect>(), std::make_shared<Label>("a"),
                                     std::make_shared<Line>(), std::make_shared<Group>()};
    for (auto& n : nodes) {
        // A group draws nothing of its own and has no colour, so for it both writing and reading
        // "color" must be refused.
        const bool coloured = n->kind() != NodeKind::Group;
        if (std::string_view(name) == "color" && !coloured) {
            EXPECT_FALSE(n->setProperty(name, value));
            EXPECT_FALSE(n->property(name).has_value());
            continue;
        }
        ASSERT_TRUE(n->setProperty(name, value)) << name;
        ASSERT_TRUE(n->property(name).has_value()) << name;
        // Exact comparison is right here, as the value is meant to be stored and returned with no
        // conversion that loses digits.
        EXPECT_EQ(*n->property(name), value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NodeProperty,
                         testing::Values(PropertyCase{"x", 12.5}, PropertyCase{"y", -3}, PropertyCase{"width", 40},
                                         PropertyCase{"height", 41}, PropertyCase{"alpha", 0.25},
                                         PropertyCase{"rotation", 90}, PropertyCase{"scaleX", 2},
                                         PropertyCase{"scaleY", 3}, PropertyCase{"scale", 1.2},
                                         PropertyCase{"color", 0x123456}), platform::TestNames());

TEST(NodeProperty, ScaleIsThePulseNotTheLayoutScale) {
    auto r = std::make_shared<Rect>();
    r->setScaleX(0.5);
    // The names "scaleX" and "scaleY" reach the layout scale, but "scale" reaches the pulse, so
    // animating it leaves the layout's 0.5 alone.
    r->setProperty("scale", 1.2);
    EXPECT_EQ(r->pulse(), 1.2);
    EXPECT_EQ(r->scaleX(), 0.5);
}

TEST(NodeProperty, UnknownNamesAreRefused) {
    auto r = std::make_shared<Rect>();
    EXPECT_FALSE(r->setProperty("volume", 1));
    EXPECT_FALSE(r->property("colour").has_value());
}

// ---- the tree -------------------------------------------------------------------------------------

std::vector<Node*> childrenOf(const Group& g) {
    // The raw pointers own nothing. They serve to compare identity and order while the group holds
    // its children.
    std::vector<Node*> out;
    for (auto& c : g.children()) out.push_back(c.get());
    return out;
}

TEST(GroupTree, AddingMovesAChildFromItsFormerParent) {
    auto a = std::make_shared<Group>(), b = std::make_shared<Group>();
    auto child = std::make_shared<Rect>();
    a->addChild(child);
    // There is no explicit removal from a: adding must detach the child first, or it would sit in
    // two lists with a single parent link.
    b->addChild(child);
    EXPECT_EQ(a->numChildren(), 0u);
    EXPECT_EQ(child->parent(), b.get());
}

TEST(GroupTree, AddChildAtPlacesAndReordersChildren) {
    auto g = std::make_shared<Group>();
    auto r1 = std::make_shared<Rect>(), r2 = std::make_shared<Rect>(), r3 = std::make_shared<Rect>();
    g->addChild(r1);
    g->addChild(r2);
    g->addChildAt(r3, 0);
    EXPECT_EQ(childrenOf(*g), (std::vector<Node*>{r3.get(), r1.get(), r2.get()}));
    // r3 is already a child, so this is a move. It appears once in the result, and the index past
    // the end means last.
    g->addChildAt(r3, 99); // to the top again
    EXPECT_EQ(childrenOf(*g), (std::vector<Node*>{r1.get(), r2.get(), r3.get()}));
    EXPECT_EQ(g->childIndex(*r2), 1u);
    EXPECT_TRUE(g->removeChild(*r2));
    EXPECT_FALSE(g->removeChild(*r2));
    EXPECT_EQ(r2->parent(), nullptr);
}

TEST(GroupTree, RefusesItsAncestorAndNull) {
    auto top = std::make_shared<Group>(), middle = std::make_shared<Group>();
    top->addChild(middle);
    // Accepting this would close a ring of groups owning each other, which would never be freed
    // and would send walks up or down the tree round without end.
    middle->addChild(top);
    middle->addChild(middle);
    middle->addChild(nullptr);
    EXPECT_EQ(middle->numChildren(), 0u);
    EXPECT_EQ(top->parent(), nullptr);
}

TEST(GroupTree, ChildOutlivingItsGroupHasNoParent) {
    auto child = std::make_shared<Rect>();
    {
        // Only this scope owns the group. Its end destroys the group while the child lives on, so
        // the child's parent link must be cleared and not left dangling.
        auto g = std::make_shared<Group>();
        g->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(GroupTree, MaskCountsWhileItMasks) {
    auto mask = std::make_shared<Rect>();
    auto a = std::make_shared<Rect>();
    {
        // This node leaves the scope without clearing its mask, so its destruction has to give
        // back its use of it. The mask counts its users: two, then one after a lets go, then none.
        auto b = std::make_shared<Rect>();
        a->setMask(mask);
        b->setMask(mask);
        EXPECT_TRUE(mask->isMask());
        a->setMask(nullptr);
        EXPECT_TRUE(mask->isMask()) << "b still uses it";
    }
    EXPECT_FALSE(mask->isMask()) << "b is gone";
    a->setMask(a);
    EXPECT_EQ(a->mask(), nullptr) << "a node cannot mask itself";
}

} // namespace
} // namespace ui
