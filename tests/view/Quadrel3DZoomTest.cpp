#include "support/WorldViewSettings.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"

#include <gtest/gtest.h>

#include "figure/PaddedObject.h"

namespace quadrel {
namespace {

TEST(Quadrel3DZoom, FactorStaysWithinTheLimitsAndScalesTheFigure) {
    TestView view;
    auto figure = std::make_shared<PaddedObject>();
    view.setup().setPaddedObject(figure);
    view.setZoomMin(2);
    view.setZoomMax(8);
    struct Case {
        double asked, got;
    };
    for (const Case& c : {Case{1, 2}, Case{4, 4}, Case{100, 8}, Case{8, 8}, Case{3, 3}}) {
        view.setZoomFactor(c.asked);
        EXPECT_DOUBLE_EQ(view.zoomFactor(), c.got) << c.asked;
        // The figure carries the whole factor relative to its first size.
        EXPECT_NEAR(glm::length(glm::vec3(figure->transform()[0])), c.got, 1e-5) << c.asked;
    }
    // Equal limits pin the factor: a flat figure cannot zoom.
    view.setZoomMax(3);
    view.setZoomMin(3);
    view.setZoomFactor(5);
    EXPECT_DOUBLE_EQ(view.zoomFactor(), 3);
}

} // namespace
} // namespace quadrel
