/*
 * Maps the names "x", "y" and "z" to the node's translation, rewriting one component at a time so
 * that tweens on different axes do not disturb each other.
 */
#include "figure/CellContainer.h"

namespace quadrel {

namespace {
int axisOf(std::string_view name) {
    if (name == "x") return 0;
    if (name == "y") return 1;
    if (name == "z") return 2;
    return -1;
}
} // namespace

double CellContainer::getProperty(std::string_view name) const {
    const int a = axisOf(name);
    return a < 0 ? 0.0 : double(position()[a]);
}

void CellContainer::setProperty(std::string_view name, double value) {
    const int a = axisOf(name);
    if (a < 0) return;
    glm::vec3 p = position();
    p[a] = float(value);
    setPosition(p);
}

} // namespace quadrel
