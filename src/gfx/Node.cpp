/*
 * Keeps a tree of transforms in which world matrices are computed on demand. A change to a
 * transform or a parent marks cached matrices stale down the subtree; reading one walks up through
 * the parents and recomputes what is stale, the normal matrix from the inverse and the inverse
 * from the scene transform. Parents own their children through shared pointers while children
 * point back with a raw pointer, so linking and unlinking update both sides together.
 */
#include "gfx/Node.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace gfx {

namespace {
// The rightmost factor acts first. Half a turn about z with pivot (1, 0, 0) takes the origin to
// (-1, 0, 0), then (1, 0, 0), then (2, 0, 0). A zero axis falls back to z, as it cannot be
// normalized.
glm::mat4 rotationAbout(float degrees, const glm::vec3& axis, const std::optional<glm::vec3>& pivot) {
    glm::vec3 a = glm::length(axis) > 0 ? glm::normalize(axis) : glm::vec3(0, 0, 1);
    glm::mat4 r = glm::rotate(glm::mat4(1.0f), glm::radians(degrees), a);
    if (!pivot) return r;
    return glm::translate(glm::mat4(1.0f), *pivot) * r * glm::translate(glm::mat4(1.0f), -*pivot);
}
} // namespace

Node::~Node() {
    // Children held elsewhere outlive this node and must not keep a pointer to it.
    for (auto& c : _children) c->_parent = nullptr;
}

void Node::setTransform(const glm::mat4& m) {
    _transform = m;
    invalidateSceneTransform();
}

void Node::setTransform(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
    m[3] = glm::vec4(position, 1.0f);
    setTransform(m);
}

void Node::setPosition(const glm::vec3& p) {
    _transform[3] = glm::vec4(p, 1.0f);
    invalidateSceneTransform();
}

void Node::appendRotation(float degrees, const glm::vec3& axis, const std::optional<glm::vec3>& pivot) {
    setTransform(rotationAbout(degrees, axis, pivot) * _transform);
}

void Node::prependRotation(float degrees, const glm::vec3& axis, const std::optional<glm::vec3>& pivot) {
    setTransform(_transform * rotationAbout(degrees, axis, pivot));
}

void Node::appendScale(const glm::vec3& s) { setTransform(glm::scale(glm::mat4(1.0f), s) * _transform); }

void Node::prependScale(const glm::vec3& s) { setTransform(_transform * glm::scale(glm::mat4(1.0f), s)); }

void Node::appendTranslation(const glm::vec3& t) { setTransform(glm::translate(glm::mat4(1.0f), t) * _transform); }

// Same as _transform times the translation: under a scale of 2, moving by 1 shifts the node by 2
// in its parent.
void Node::prependTranslation(const glm::vec3& t) { setTransform(glm::translate(_transform, t)); }

const glm::mat4& Node::sceneTransform() const {
    const Node* source = transformSource();
    if (source != this) return source ? source->sceneTransform() : _scene;
    if (_sceneDirty) {
        _scene = _parent ? _parent->sceneTransform() * _transform : _transform;
        _sceneDirty = false;
    }
    return _scene;
}

const glm::mat4& Node::inverseSceneTransform() const {
    const Node* source = transformSource();
    if (source != this) return source ? source->inverseSceneTransform() : _inverse;
    if (_inverseDirty) {
        _inverse = glm::inverse(sceneTransform());
        _inverseDirty = false;
    }
    return _inverse;
}

const glm::mat3& Node::normalMatrix() const {
    const Node* source = transformSource();
    if (source != this) return source ? source->normalMatrix() : _normal;
    if (_normalDirty) {
        _normal = glm::transpose(glm::mat3(inverseSceneTransform()));
        _normalDirty = false;
    }
    return _normal;
}

void Node::addChild(const std::shared_ptr<Node>& child) {
    if (!child || child.get() == this) return;
    for (Node* p = _parent; p; p = p->_parent)
        if (p == child.get()) return; // would make a cycle
    // An own reference, as child may refer to the very list entry that removeFromParent erases.
    std::shared_ptr<Node> keep = child;
    keep->removeFromParent();
    keep->_parent = this;
    _children.push_back(keep);
    keep->invalidateSceneTransform();
}

void Node::removeChild(Node* child) {
    // Searched from the end, where a disposing parent takes its children from.
    auto rit = std::find_if(_children.rbegin(), _children.rend(), [&](auto& c) { return c.get() == child; });
    if (rit == _children.rend()) return;
    auto it = std::next(rit).base();
    std::shared_ptr<Node> keep = *it; // the child may hold the last reference to itself through us
    _children.erase(it);
    keep->_parent = nullptr;
    keep->invalidateSceneTransform();
}

void Node::removeFromParent() {
    if (_parent) _parent->removeChild(this);
}

void Node::dispose(bool deep) {
    if (_disposed) return;
    std::shared_ptr<Node> keep;
    if (_parent) {
        // The parent may hold the last reference; keep lets the rest of dispose run on a living
        // node.
        keep = shared_from_this();
        removeFromParent();
    }
    _disposed = true;
    if (deep) {
        // Last first: each child leaves from the end of the list, so a container of
        // many children is emptied in linear time.
        auto children = _children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->dispose(true);
    }
    releaseResources();
}

void Node::invalidateSceneTransform() {
    // For nodes that are their own transform source, reading a descendant clears its ancestors'
    // scene flags too, so a stale ancestor has no fresh descendants.
    if (_sceneDirty && _inverseDirty && _normalDirty) return; // the subtree is stale already
    _sceneDirty = _inverseDirty = _normalDirty = true;
    for (auto& c : _children) c->invalidateSceneTransform();
}

} // namespace gfx
