#pragma once
// A solid described by a signed distance: negative inside, positive outside,
// zero on the surface. Shapes are built from primitives and combined with the
// set operators; each primitive carries a paint index that picks its tile of
// the shared solid texture. Only the sign and a roughly distance-like value
// near the surface matter to the cutter, so bounds (not exact distances) are
// fine for the less common primitives.
#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace quadrel {

class Shape {
public:
    /// The distance at a point and the paint of the part nearest to it.
    struct Sample {
        double distance = 1e9;
        int paint = 0;
    };
    using Field = std::function<Sample(const glm::dvec3&)>;

    /// A shape that is everywhere outside (the empty solid).
    Shape();
    /// A shape from its distance function.
    explicit Shape(Field field);

    /// The distance and paint at p.
    Sample at(const glm::dvec3& p) const { return (*_field)(p); }
    /// The distance alone at p.
    double distance(const glm::dvec3& p) const { return (*_field)(p).distance; }
    /// Unit outward normal at p (central differences of the distance).
    glm::dvec3 normal(const glm::dvec3& p) const;

    // Primitives, centred on the origin.
    /// Sphere of radius r.
    static Shape sphere(double r);
    /// Box with half sizes h, its edges rounded by radius round.
    static Shape box(glm::dvec3 h, double round = 0);
    /// Ellipsoid with radii r.
    static Shape ellipsoid(glm::dvec3 r);
    /// Cylinder along y with radius r and half height h, edges rounded by round.
    static Shape cylinder(double r, double h, double round = 0);
    /// Truncated cone along y from radius r0 at y = -h to radius r1 at y = +h.
    static Shape cone(double r0, double r1, double h);
    /// Torus in the x-y plane (facing z) with ring radius R and tube radius r.
    static Shape torus(double R, double r);
    /// Capsule from a to b with radius r.
    static Shape capsule(glm::dvec3 a, glm::dvec3 b, double r);
    /// A polygon in the x-y plane (points counter-clockwise or clockwise) extruded along z by half depth h,
    /// its front and back edges rounded by round.
    static Shape prism(std::vector<glm::dvec2> polygon, double h, double round = 0);
    /// A closed triangle mesh: inside where the mesh winds around the point (either orientation),
    /// distance to the nearest triangle. Triangles index into points.
    static Shape mesh(std::vector<glm::dvec3> points, std::vector<std::array<int, 3>> triangles);
    /// A profile turned about the y axis: the polygon's points are (radius, y), radius >= 0.
    static Shape lathe(std::vector<glm::dvec2> profile);

    // Combinators.
    /// Union: inside either.
    Shape operator|(const Shape& other) const;
    /// Difference: inside this and not in other.
    Shape operator-(const Shape& other) const;
    /// Intersection: inside both.
    Shape operator&(const Shape& other) const;
    /// Union with the seam filleted over radius k.
    Shape blend(const Shape& other, double k) const;
    /// The shape moved by offset.
    Shape move(glm::dvec3 offset) const;
    /// The shape moved by x, y, z.
    Shape move(double x, double y, double z) const { return move(glm::dvec3(x, y, z)); }
    /// The shape turned by degrees about axis (through the origin).
    Shape turn(glm::dvec3 axis, double degrees) const;
    /// The shape scaled by s.
    Shape scale(double s) const;
    /// The shape stretched by s per axis (distances become bounds).
    Shape stretch(glm::dvec3 s) const;
    /// The shape grown outward by r (negative r shrinks it).
    Shape grow(double r) const;
    /// A hollow shell of the shape, thickness t inward.
    Shape shell(double t) const;
    /// A shape symmetric about the x = 0 plane: its part at x >= 0, reflected onto x < 0.
    Shape mirrorX() const;
    /// The shape with every part painted with paint.
    Shape paint(int paint) const;
    /// The same solid with its part inside region painted with paint (the surface does not move).
    Shape paintInside(const Shape& region, int paint) const;

private:
    std::shared_ptr<const Field> _field;
};

} // namespace quadrel
