/*
 * Maps a property name to an axis index, then reads or writes that one component of the node's
 * position.
 */
#include "hud/NodeTranslation.h"

#include "gfx/Node.h"

namespace quadrel {

namespace {

int AxisOf(std::string_view name) {
    if (name == "x") return 0;
    if (name == "y") return 1;
    if (name == "z") return 2;
    return -1;
}

} // namespace

double NodeTranslation::getProperty(std::string_view name) const {
    const int axis = AxisOf(name);
    const auto node = _node.lock();
    return node && axis >= 0 ? double(node->position()[axis]) : 0.0;
}

void NodeTranslation::setProperty(std::string_view name, double value) {
    const int axis = AxisOf(name);
    const auto node = _node.lock();
    if (!node || axis < 0) return;
    // The whole position is read back first, so the other two axes keep their current values.
    glm::vec3 p = node->position();
    p[axis] = float(value);
    node->setPosition(p);
}

} // namespace quadrel
