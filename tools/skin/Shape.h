#pragma once
// A 2D shape as a signed distance field in pixels (negative inside), with a
// bounding box outside which the canvas never asks it. The skin's pictures
// are built from these: primitives, their unions, intersections and
// differences, grown, outlined, moved and turned. Painting the distance
// rather than a coverage mask gives every edge the same anti-aliased pixel at
// any size, and outlines, bevels and glows come from the same field.
#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace quadrel::skin {

class Shape {
public:
    struct Box {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        /// The box grown by r on every side.
        Box grown(double r) const { return {x0 - r, y0 - r, x1 + r, y1 + r}; }
        /// Distance from p to the box, 0 inside.
        double distance(glm::dvec2 p) const;
    };
    using Field = std::function<double(glm::dvec2)>;

    /// The empty shape: far from everything.
    Shape();
    /// A shape from its distance field and a box that holds every point where the field is below 0.
    Shape(Field field, Box bounds);

    /// Signed distance at p in pixels.
    double operator()(glm::dvec2 p) const { return _field(p); }
    /// The box holding the shape.
    const Box& bounds() const { return _bounds; }
    /// Whether this is the empty shape.
    bool empty() const { return _empty; }

    /// A disc.
    static Shape circle(glm::dvec2 centre, double radius);
    /// An axis-aligned ellipse (the field is exact on the axes, close elsewhere).
    static Shape ellipse(glm::dvec2 centre, glm::dvec2 radii);
    /// A rectangle from min to max with corners rounded by radius.
    static Shape roundedRect(glm::dvec2 min, glm::dvec2 max, double radius);
    /// A segment from a to b thickened by radius (round ends).
    static Shape capsule(glm::dvec2 a, glm::dvec2 b, double radius);
    /// A line through the points thickened by radius, with round joints and ends.
    static Shape polyline(const std::vector<glm::dvec2>& points, double radius);
    /// A closed polygon (either winding).
    static Shape polygon(const std::vector<glm::dvec2>& points);
    /// Closed contours filled by the nonzero winding rule (glyph outlines).
    static Shape contours(std::vector<std::vector<glm::dvec2>> contours);
    /// A star of `points` tips, tip radius outer and notch radius inner, first tip at angle (radians, 0 up).
    static Shape star(glm::dvec2 centre, double outer, double inner, int points, double angle = 0);
    /// A ring of radius r, halfWidth either side.
    static Shape ring(glm::dvec2 centre, double radius, double halfWidth);
    /// An arc of radius r from angle a0 to a1 (radians, 0 up, clockwise), halfWidth thick, round ends.
    static Shape arc(glm::dvec2 centre, double radius, double halfWidth, double a0, double a1);
    /// A triangle.
    static Shape triangle(glm::dvec2 a, glm::dvec2 b, glm::dvec2 c);
    /// The union of many shapes; far members are skipped by their boxes.
    static Shape unite(std::vector<Shape> shapes);

    /// Union.
    Shape operator|(const Shape& other) const;
    /// Intersection.
    Shape operator&(const Shape& other) const;
    /// This shape with other cut away.
    Shape operator-(const Shape& other) const;
    /// Grown outwards by r (shrunk for negative r); corners round off.
    Shape grown(double r) const;
    /// A band of halfWidth either side of the edge.
    Shape outline(double halfWidth) const;
    /// Moved by offset.
    Shape moved(glm::dvec2 offset) const;
    /// Turned by radians (clockwise on screen) about centre.
    Shape rotated(double radians, glm::dvec2 centre) const;
    /// Scaled by factor about centre.
    Shape scaled(double factor, glm::dvec2 centre) const;
    /// Mirrored about the vertical line x.
    Shape mirroredX(double x) const;

    /// A point on a circle of radius r about c at angle a (radians, 0 up, clockwise).
    static glm::dvec2 polar(glm::dvec2 c, double r, double a);

private:
    Field _field;
    Box _bounds;
    bool _empty = false;
};

} // namespace quadrel::skin
