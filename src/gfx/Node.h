#pragma once
// A node of the scene graph: a local affine transform, children, a visible
// flag. The scene transform (node to world) and its inverse are cached and
// follow changes of the node or of any ancestor.
//
// append* applies a change after the present transform (in the parent's frame,
// "turn about a world axis"), prepend* before it (in the node's own frame).
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gfx {

class Renderable;

class Node : public std::enable_shared_from_this<Node> {
public:
    Node() = default;
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The local transform (node to parent).
    const glm::mat4& transform() const { return _transform; }
    /// Replaces the local transform.
    void setTransform(const glm::mat4& m);
    /// Sets the local transform from a position, a rotation and a scale (scale first, then rotation, then position).
    void setTransform(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale = glm::vec3(1));
    /// The translation of the local transform.
    glm::vec3 position() const { return glm::vec3(_transform[3]); }
    /// Replaces the translation of the local transform, keeping rotation and scale.
    void setPosition(const glm::vec3& p);

    /// Rotation by degrees about axis (through pivot, default the origin) applied after the transform.
    void appendRotation(float degrees, const glm::vec3& axis, const std::optional<glm::vec3>& pivot = std::nullopt);
    /// Rotation by degrees about axis (through pivot, default the origin) applied before the transform.
    void prependRotation(float degrees, const glm::vec3& axis, const std::optional<glm::vec3>& pivot = std::nullopt);
    /// Scaling applied after the transform (also scales the translation).
    void appendScale(const glm::vec3& s);
    /// Scaling applied before the transform.
    void prependScale(const glm::vec3& s);
    /// Translation applied after the transform (in the parent's frame).
    void appendTranslation(const glm::vec3& t);
    /// Translation applied before the transform (in the node's own frame).
    void prependTranslation(const glm::vec3& t);

    /// Node to world; renderables report their parent's.
    const glm::mat4& sceneTransform() const;
    /// World to node.
    const glm::mat4& inverseSceneTransform() const;
    /// Transforms normals from the node's frame to world (inverse transpose of the scene transform).
    const glm::mat3& normalMatrix() const;
    /// The node's origin in world space.
    glm::vec3 scenePosition() const { return glm::vec3(sceneTransform()[3]); }

    /// Adds child at the end of the children, taking it from its former parent.
    void addChild(const std::shared_ptr<Node>& child);
    /// Removes child; nothing when it is not a child.
    void removeChild(Node* child);
    /// Removes this node from its parent.
    void removeFromParent();
    const std::vector<std::shared_ptr<Node>>& children() const { return _children; }
    Node* parent() const { return _parent; }

    /// A hidden node draws nothing, nor do its children.
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }

    /// Leaves the parent and frees GPU resources; deep also disposes every child.
    virtual void dispose(bool deep = true);
    bool disposed() const { return _disposed; }
    /// This node as a renderable, or null.
    virtual Renderable* asRenderable() { return nullptr; }

protected:
    /// The node whose transform this one draws at: itself, or the parent for renderables.
    virtual const Node* transformSource() const { return this; }
    /// Called by dispose for the node's own resources.
    virtual void releaseResources() {}
    /// Marks the cached scene data of this node and its subtree stale.
    void invalidateSceneTransform();

private:
    glm::mat4 _transform{1.0f};
    Node* _parent = nullptr;
    std::vector<std::shared_ptr<Node>> _children;
    bool _visible = true;
    bool _disposed = false;
    mutable bool _sceneDirty = true;
    mutable bool _inverseDirty = true;
    mutable bool _normalDirty = true;
    mutable glm::mat4 _scene{1.0f};
    mutable glm::mat4 _inverse{1.0f};
    mutable glm::mat3 _normal{1.0f};
};

} // namespace gfx
