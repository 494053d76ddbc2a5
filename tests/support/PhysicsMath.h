#pragma once
// Test aids of the physics tests: the transform that places a box, and a
// comparison of two vectors channel by channel.
#include <gtest/gtest.h>

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace quadrel {

/// The transform that moves the origin to p, turning nothing.
inline glm::dmat4 placedAt(const glm::dvec3& p) {
    glm::dmat4 t(1.0);
    t[3] = glm::dvec4(p, 1.0);
    return t;
}

/// Expects a to lie within tolerance of b on every axis; what names the vector in a failure.
inline void expectNear(const glm::dvec3& a, const glm::dvec3& b, double tolerance, const std::string& what = "") {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

} // namespace quadrel
