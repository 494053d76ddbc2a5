#pragma once
// One small cube of a slice-axis handle: a scene node placed on one box edge
// and scaled to the cube's edge length, drawing a unit cube (shared by all
// cubes of the axis) with a colour material of its own, taken from the
// handle's colour group. The axis moves the cube along the box edges and
// fades it by tweens.
//
// Tween properties: "x", "y", "z" (its place) and "alpha" (its material's).
#include <memory>
#include <string_view>

#include "gfx/ColorMaterial.h"
#include "gfx/Mesh.h"
#include "gfx/Node.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class AxisCube : public gfx::Node, public ITweenTarget {
public:
    /// A cube of edge length edge, drawn by a mesh over the shared unit cube geometry with material.
    AxisCube(double edge, const std::shared_ptr<gfx::Mesh>& geometry, std::shared_ptr<gfx::ColorMaterial> material);
    /// The unit cube (edges of length 1 about the origin) the cubes of one axis share: positions, normals, indices.
    static std::shared_ptr<gfx::Mesh> UnitCube();

    /// The cube's own material.
    const std::shared_ptr<gfx::ColorMaterial>& material() const { return _material; }
    /// Its material's alpha.
    double alpha() const { return _material->alpha(); }

    /// "x", "y", "z" of its place, "alpha" of its material; 0 for any other name.
    double getProperty(std::string_view name) const override;
    /// Writes "x", "y", "z" or "alpha"; other names are ignored.
    void setProperty(std::string_view name, double value) override;

private:
    std::shared_ptr<gfx::ColorMaterial> _material;
};

} // namespace quadrel
