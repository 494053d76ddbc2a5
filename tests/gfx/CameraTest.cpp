#include "gfx/View.h"

#include <cmath>

#include <gtest/gtest.h>

#include "gfx/NullDevice.h"
#include "support/TestNames.h"

namespace gfx {
namespace {

struct LensCase {
    int width, height;
    float fov;
};

class LensAspect : public testing::TestWithParam<LensCase> {};

// Points on the edges of the field of view land on the view's edges, whatever the aspect.
TEST_P(LensAspect, FieldOfViewIsVerticalAndAspectComesFromTheView) {
    const LensCase& c = GetParam();
    NullDevice device;
    View view(device);
    view.setSize(c.width, c.height);
    view.camera().lens().setFieldOfView(c.fov);
    EXPECT_FLOAT_EQ(view.camera().lens().aspectRatio(), float(c.width) / float(c.height));
    const float depth = 800;
    float halfH = std::tan(glm::radians(c.fov) / 2) * depth;
    float halfW = halfH * float(c.width) / float(c.height);
    glm::vec3 top = view.project({0, halfH, depth});
    glm::vec3 rightBottom = view.project({halfW, -halfH, depth});
    EXPECT_NEAR(top.x, c.width / 2.0f, 1e-2f);
    EXPECT_NEAR(top.y, 0, 1e-2f); // y up in the world is up on screen, pixel y counts down
    EXPECT_NEAR(rightBottom.x, float(c.width), 1e-2f);
    EXPECT_NEAR(rightBottom.y, float(c.height), 1e-2f);
    EXPECT_NEAR(top.z, depth, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Aspects, LensAspect,
                         testing::Values(LensCase{1024, 768, 6.114f}, LensCase{1920, 1080, 45}, LensCase{768, 1024, 60},
                                         LensCase{500, 500, 90}, LensCase{1024, 1280, 10.125f}),
                         platform::TestNames::by([](const LensCase& c) {
                             return std::to_string(c.width) + "x" + std::to_string(c.height);
                         }));

TEST(Lens, MapsNearAndFarToTheClipDepthRange) {
    Lens lens(30, 500, 100000);
    auto ndcZ = [&](float z) {
        glm::vec4 c = lens.projectionMatrix() * glm::vec4(0, 0, z, 1);
        return c.z / c.w;
    };
    EXPECT_NEAR(ndcZ(500), -1.0f, 1e-5f);
    EXPECT_NEAR(ndcZ(100000), 1.0f, 1e-5f);
    EXPECT_LT(ndcZ(5000), ndcZ(6000)); // farther is deeper
    lens.setFieldOfView(NAN);           // refused
    EXPECT_FLOAT_EQ(lens.fieldOfView(), 30);
}

class Projection : public testing::Test {
protected:
    Projection() : view(device) {
        view.setSize(1024, 768);
        view.camera().setPosition({0, 350, 0});
        view.camera().lookAt({0, -140, 5000});
        view.camera().lens().setFieldOfView(6.114f);
        view.camera().lens().setNear(500);
        view.camera().lens().setFar(100000);
    }
    NullDevice device;
    View view;
};

TEST_F(Projection, UnprojectThenProjectGivesThePixelBack) {
    struct Case {
        float x, y, depth;
    };
    for (Case c : {Case{512, 384, 1}, Case{0, 0, 1}, Case{1024, 768, 5000}, Case{100.5f, 700.25f, 4500},
                   Case{900, 20, 50000}}) {
        glm::vec3 world = view.unproject(c.x, c.y, c.depth);
        glm::vec3 back = view.project(world);
        EXPECT_NEAR(back.x, c.x, 0.05f) << c.x << "," << c.y << " at " << c.depth;
        EXPECT_NEAR(back.y, c.y, 0.05f) << c.x << "," << c.y << " at " << c.depth;
        EXPECT_NEAR(back.z, c.depth, c.depth * 1e-4f);
    }
}

TEST_F(Projection, UnprojectedPointsLieOnThePointerRay) {
    glm::vec3 eye = view.camera().scenePosition();
    glm::vec3 forward = glm::normalize(glm::vec3(0, -140, 5000) - eye);
    glm::vec3 centre = view.unproject(512, 384);
    EXPECT_NEAR(glm::distance(centre, eye + forward), 0, 1e-3f); // depth 1 is one unit ahead
    // Three depths under one pixel are collinear with the eye, scaled by depth.
    glm::vec3 d1 = view.unproject(200, 600, 1) - eye;
    glm::vec3 d9 = view.unproject(200, 600, 4500) - eye;
    EXPECT_NEAR(glm::length(glm::cross(glm::normalize(d1), glm::normalize(d9))), 0, 1e-4f); // float precision near the eye
    EXPECT_NEAR(glm::length(d9) / glm::length(d1), 4500, 0.5f);
    // Following the ray to z = 5000 lands on the look-at point for the centre pixel.
    glm::vec3 dir = centre - eye;
    glm::vec3 at = eye + dir * ((5000 - eye.z) / dir.z);
    EXPECT_NEAR(at.y, -140, 0.01f);
    // Left of centre is left in the world (x right).
    EXPECT_LT(view.unproject(0, 384, 5000).x, 0);
}

TEST_F(Projection, CameraLooksAlongItsLocalZ) {
    const glm::mat4& m = view.camera().sceneTransform();
    glm::vec3 z = glm::normalize(glm::vec3(m[2]));
    glm::vec3 expected = glm::normalize(glm::vec3(0, -140, 5000) - glm::vec3(0, 350, 0));
    EXPECT_NEAR(glm::dot(z, expected), 1, 1e-6f);
    EXPECT_GT(glm::vec3(m[1]).y, 0.99f); // y stays up
    // A point ahead has positive view depth.
    EXPECT_GT((view.camera().viewMatrix() * glm::vec4(0, 0, 5000, 1)).z, 0);
}

} // namespace
} // namespace gfx
