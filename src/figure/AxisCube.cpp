/*
 * Generates a unit cube's vertex data and wraps it, per cube, in a scene node whose place and
 * opacity can be tweened by name. UnitCube comes first, since the constructor reads its buffers
 * from the mesh passed in. Size lives in the node's scale, so one geometry serves cubes of
 * different edges.
 */
#include "figure/AxisCube.h"

#include <array>
#include <vector>

namespace quadrel {

namespace {

// The coordinate a place property names: 0, 1, 2 for "x", "y", "z", -1 for any other name.
int coordinateOf(std::string_view name) {
    // Without this test "xy" would pass as "x", and an empty name has no first character to look
    // up.
    if (name.size() != 1) return -1;
    const auto at = std::string_view("xyz").find(name[0]);
    return at == std::string_view::npos ? -1 : int(at);
}

} // namespace

AxisCube::AxisCube(double edge, const std::shared_ptr<gfx::Mesh>& geometry,
                   std::shared_ptr<gfx::ColorMaterial> material)
    : _material(std::move(material)) {
    auto mesh = std::make_shared<gfx::Mesh>(geometry->positions(), geometry->normals(), nullptr, geometry->indices());
    mesh->setMaterial(_material);
    addChild(mesh);
    appendScale(glm::vec3(float(edge)));
}

std::shared_ptr<gfx::Mesh> AxisCube::UnitCube() {
    std::vector<float> positions, normals;
    std::vector<uint32_t> indices;
    // Six faces, four corners each, wound so that (b - a) × (c - a) points outward.
    for (int axis = 0; axis < 3; ++axis)
        for (const float side : {-0.5f, 0.5f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Corners are not shared between faces, because each face needs its own normal: 24
            // vertices, with first running 0, 4, ... 20.
            const uint32_t first = uint32_t(positions.size() / 3);
            const std::array<std::array<float, 2>, 4> corners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
            for (const auto& c : corners) {
                float p[3], n[3] = {0, 0, 0};
                p[axis] = side;
                // Swapping u and v on the negative side flips the winding. For axis 0 at +0.5, b -
                // a runs along +y and the cross product gives +x; at -0.5 it runs along +z and
                // gives -x.
                p[u] = side > 0 ? c[0] : c[1];
                p[v] = side > 0 ? c[1] : c[0];
                n[axis] = side > 0 ? 1.0f : -1.0f;
                positions.insert(positions.end(), p, p + 3);
                normals.insert(normals.end(), n, n + 3);
            }
            indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    return std::make_shared<gfx::Mesh>(std::make_shared<gfx::VertexBuffer>(3, std::move(positions)),
                                       std::make_shared<gfx::VertexBuffer>(3, std::move(normals)), nullptr,
                                       std::make_shared<gfx::IndexBuffer>(std::move(indices)));
}

double AxisCube::getProperty(std::string_view name) const {
    if (name == "alpha") return alpha();
    const int c = coordinateOf(name);
    return c < 0 ? 0.0 : double(position()[c]);
}

void AxisCube::setProperty(std::string_view name, double value) {
    if (name == "alpha") {
        _material->setAlpha(float(value));
        return;
    }
    const int c = coordinateOf(name);
    if (c < 0) return;
    // The whole place is read and written back, so separate tweens of x and y keep each other's
    // progress.
    glm::vec3 p = position();
    p[c] = float(value);
    setPosition(p);
}

} // namespace quadrel
