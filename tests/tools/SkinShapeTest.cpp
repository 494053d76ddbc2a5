// The skin's drawing: distance fields of shapes and their combinations, the
// canvas's anti-aliased edges, and text turned into shapes.
#include "skin/Canvas.h"
#include "skin/Shape.h"
#include "skin/SkinFont.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quadrel::skin;
using glm::dvec2;

// A shape called with a point gives the signed distance to its edge: negative inside, zero on the
// edge, positive outside.
TEST(SkinShape, FieldsMeasureDistanceToTheEdge) {
    struct Case {
        const char* what;
        Shape shape;
        dvec2 at;
        double distance;
    };
    const Shape disc = Shape::circle({0, 0}, 10);
    const Shape box = Shape::roundedRect({0, 0}, {20, 10}, 0);
    // Box corner: (23, 14) is 3 past one side and 4 past the other, so 5 away. Union: (17, 0) is 7
    // from one disc and 3 from the other, and the smaller wins. Difference: the cut turns the
    // small disc's -4 into 4, and the larger of -10 and 4 wins. Arc gap: the ends of the centre
    // line sit at (10, 0) and (-10, 0), sqrt(200) from (0, -10), less the half thickness 1.
    const Case cases[] = {
        {"disc centre", disc, {0, 0}, -10},
        {"outside the disc", disc, {0, 15}, 5},
        {"box side", box, {10, -3}, 3},
        {"box corner", box, {23, 14}, 5},
        {"inside the box", box, {10, 5}, -5},
        {"union takes the nearer", disc | Shape::circle({30, 0}, 10), {17, 0}, 3},
        {"intersection", disc & Shape::circle({10, 0}, 10), {5, 0}, -5},
        {"difference leaves a hole", disc - Shape::circle({0, 0}, 4), {0, 0}, 4},
        {"grown", disc.grown(2), {15, 0}, 3},
        {"outline", disc.outline(1), {10, 0}, -1},
        {"moved", disc.moved({5, 5}), {5, 5}, -10},
        {"rotated a quarter", box.rotated(M_PI / 2, {0, 0}), {-5, 10}, -5},
        {"scaled", disc.scaled(2, {0, 0}), {25, 0}, 5},
        {"mirrored", Shape::circle({2, 0}, 1).mirroredX(0), {-2, 0}, -1},
        {"polygon either winding", Shape::polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), {5, 5}, -5},
        {"arc gap", Shape::arc({0, 0}, 10, 1, M_PI / 2, 3 * M_PI / 2), {0, -10}, std::sqrt(200.0) - 1},
        {"arc body", Shape::arc({0, 0}, 10, 1, M_PI / 2, 3 * M_PI / 2), {0, 10}, -1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.shape(c.at), c.distance, 1e-6) << c.what;
    EXPECT_TRUE(Shape().empty());
    // An empty shape is far from every point, so it adds nothing to a union, and intersecting with
    // it leaves nothing.
    EXPECT_GT(Shape()({0, 0}), 1e6);
    EXPECT_TRUE((disc & Shape()).empty());
}

TEST(SkinShape, CanvasEdgesAreAntiAliased) {
    Canvas c(40, 40);
    // The right edge at 30.5 cuts pixel column 30, which spans 30 to 31, in half.
    c.fill(Shape::roundedRect({10, 10}, {30.5, 30}, 0), glm::dvec4(1, 0, 0, 1));
    EXPECT_DOUBLE_EQ(c.pixel(20, 20).a, 1.0);
    EXPECT_DOUBLE_EQ(c.pixel(5, 20).a, 0.0);
    EXPECT_NEAR(c.pixel(30, 20).a, 0.5, 1e-6) << "a pixel half covered is half opaque";
    EXPECT_NEAR(c.pixel(20, 20).r, 1.0, 1e-6);
    // Painting over with half alpha mixes the colours.
    c.fill(Shape::circle({20, 20}, 3), glm::dvec4(0, 0, 1, 0.5));
    EXPECT_NEAR(c.pixel(20, 20).r, 0.5, 1e-3);
    EXPECT_NEAR(c.pixel(20, 20).b, 0.5, 1e-3);
    const platform::Bitmap b = c.toBitmap();
    EXPECT_EQ(b.pixel(5, 5), 0u) << "untouched pixels stay transparent black";
    // (12, 12) lies in the rectangle but about 11 from the circle's centre, beyond its radius 3,
    // so it keeps the pure red.
    EXPECT_EQ(b.pixel(12, 12), 0xFF0000FFu);
}

TEST(SkinShape, TextKeepsTheHolesOfItsLetters) {
    const SkinFont& font = SkinFont::Default();
    ASSERT_GT(font.width("O", 100), 10) << "the packaged font loads";
    const Shape o = font.centred("O", 100, {100, 100});
    EXPECT_GT(o({100, 100}), 5) << "the middle of an O is outside the letter";
    EXPECT_LT(o({100 - font.width("O", 100) * 0.4, 100}), 0) << "its left stroke is inside";
    EXPECT_NEAR(font.width("AB", 50) * 2, font.width("AB", 100), 1.0);
    EXPECT_TRUE(font.text("", 50, {0, 0}).empty());
}
