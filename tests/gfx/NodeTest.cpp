#include "gfx/Node.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "gfx/Mesh.h"
#include "support/TestNames.h"

namespace gfx {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

struct RotationCase {
    const char* name;
    bool append;
    std::optional<glm::vec3> pivot;
    glm::vec3 origin;  // where the node's origin lands
    glm::vec3 localX;  // where the node's local point (1, 0, 0) lands
};

class NodeRotation : public testing::TestWithParam<RotationCase> {};

// A node at (10, 0, 0) turned by 90 degrees about z.
TEST_P(NodeRotation, TurnsAboutTheRightFrameAndPivot) {
    const RotationCase& c = GetParam();
    Node n;
    n.setPosition({10, 0, 0});
    if (c.append)
        n.appendRotation(90, {0, 0, 1}, c.pivot);
    else
        n.prependRotation(90, {0, 0, 1}, c.pivot);
    expectNear(n.position(), c.origin);
    expectNear(apply(n.transform(), {1, 0, 0}), c.localX);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeRotation,
    testing::Values(
        // Appended: the whole placed node turns about the parent's z axis through the origin.
        RotationCase{"append_origin", true, std::nullopt, {0, 10, 0}, {0, 11, 0}},
        // Appended about a pivot at the node's own position: it turns in place.
        RotationCase{"append_pivot", true, glm::vec3(10, 0, 0), {10, 0, 0}, {10, 1, 0}},
        // Prepended: turns in the node's own frame; the position stays.
        RotationCase{"prepend_origin", false, std::nullopt, {10, 0, 0}, {10, 1, 0}},
        // Prepended about a local pivot (1, 0, 0): the origin swings round it.
        RotationCase{"prepend_pivot", false, glm::vec3(1, 0, 0), {11, -1, 0}, {11, 0, 0}}),
    platform::TestNames());

TEST(Node, SceneTransformFollowsAncestorChanges) {
    auto root = std::make_shared<Node>();
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    root->addChild(parent);
    parent->addChild(child);
    parent->setTransform({1, 2, 3}, glm::quat(1, 0, 0, 0), glm::vec3(2));
    child->setPosition({1, 0, 0});
    expectNear(child->scenePosition(), {3, 2, 3});

    // A change high up reaches a child whose scene transform was already cached.
    root->appendTranslation({0, 0, 10});
    expectNear(child->scenePosition(), {3, 2, 13});
    root->appendRotation(90, {0, 1, 0});
    expectNear(child->scenePosition(), apply(glm::rotate(glm::mat4(1), glm::radians(90.0f), {0, 1, 0}), {3, 2, 13}));

    // Moving the child to another parent changes its scene transform too.
    root->addChild(child);
    EXPECT_EQ(parent->children().size(), 0u);
    expectNear(child->scenePosition(), apply(root->sceneTransform(), {1, 0, 0}));
}

TEST(Node, InverseAndNormalMatrixMatchTheSceneTransform) {
    auto parent = std::make_shared<Node>();
    auto child = std::make_shared<Node>();
    parent->addChild(child);
    parent->setTransform({5, -3, 2}, glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))), {2, 1, 0.5f});
    child->appendRotation(33, {0, 1, 0}, glm::vec3(1, 1, 1));
    glm::mat4 id = child->inverseSceneTransform() * child->sceneTransform();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(id[c][r], c == r ? 1.0f : 0.0f, 1e-5f);

    // Under a non-uniform scale a normal must stay perpendicular to its surface.
    glm::vec3 t1(1, 0, 0), t2(0, 1, 0), n(0, 0, 1);
    glm::mat3 m(child->sceneTransform());
    glm::vec3 wn = child->normalMatrix() * n;
    EXPECT_NEAR(glm::dot(wn, m * t1), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(wn, m * t2), 0, 1e-5f);
    // A later change refreshes the cached inverse.
    child->setPosition({100, 0, 0});
    expectNear(apply(child->inverseSceneTransform(), child->scenePosition()), {0, 0, 0});
}

TEST(Node, RenderableDrawsAtItsParent) {
    auto parent = std::make_shared<Node>();
    auto mesh = std::make_shared<Mesh>();
    parent->addChild(mesh);
    parent->setPosition({7, 8, 9});
    mesh->setPosition({100, 100, 100}); // ignored for drawing
    expectNear(mesh->scenePosition(), {7, 8, 9});
    parent->appendRotation(45, {1, 0, 0});
    EXPECT_EQ(mesh->sceneTransform(), parent->sceneTransform());
    EXPECT_EQ(mesh->inverseSceneTransform(), parent->inverseSceneTransform());
    Mesh alone;
    EXPECT_EQ(alone.sceneTransform(), glm::mat4(1.0f));
}

TEST(Node, ChildrenCyclesAndDisposal) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    auto c = std::make_shared<Node>();
    a->addChild(b);
    b->addChild(c);
    c->addChild(a); // would be a cycle: refused
    EXPECT_EQ(c->children().size(), 0u);
    EXPECT_EQ(a->parent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->children().size(), 1u);

    std::weak_ptr<Node> weakB = b;
    b.reset();
    weakB.lock()->dispose(true);
    EXPECT_EQ(a->children().size(), 0u);
    EXPECT_TRUE(weakB.expired()); // the parent held the last reference
    EXPECT_TRUE(c->disposed());   // deep disposal reached the grandchild
    EXPECT_EQ(c->parent(), nullptr);
}

} // namespace
} // namespace gfx
