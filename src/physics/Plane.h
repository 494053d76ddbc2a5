#pragma once
// A fixed plane: a normal pointing to the kept side and a point. Its distance
// rule measures a point along the normal (v · n); the axis-parallel kinds
// (PlaneXZ, PlaneYZ, PlaneXY) measure one coordinate instead. The signed
// distance of a point is distance(v) - distance(p): 0 or less is on or behind
// the plane.
#include "physics/ICollidable.h"

#include <glm/vec3.hpp>

namespace quadrel {

class OBB;

class Plane : public ICollidable {
public:
    /// A plane with normal n (a copy; the planes in use have unit normals) through the point p (a copy).
    Plane(const glm::dvec3& n, const glm::dvec3& p);

    /// The normal.
    const glm::dvec3& normal() const { return _n; }
    /// The point the plane was made through.
    const glm::dvec3& point() const { return _p; }
    /// The plane's distance rule applied to v.
    double distance(const glm::dvec3& v) const;
    /// distance(v) less the plane point's distance: 0 or less is on or behind the plane.
    double signedDistance(const glm::dvec3& v) const { return distance(v) - _np; }

    /// Sweeps the collision box's corners from their present to their trial positions through the plane and
    /// records the earliest corner that reaches it (the lower corner index on equal fractions).
    void collisionTest(CollisionDescription& collision) const override;
    /// The push along the normal that brings the box's deepest corner back onto the plane; zero when no corner
    /// lies behind it.
    glm::dvec3 correctPosition(const OBB& box) const;

protected:
    /// How a subclass measures: along the normal, or by one coordinate times that coordinate of the normal.
    enum class Rule { Normal, X, Y, Z };
    /// A plane with the given distance rule; the plane point's distance is taken with that rule.
    Plane(const glm::dvec3& n, const glm::dvec3& p, Rule rule);

private:
    template <Rule R>
    double measure(const glm::dvec3& v) const;
    template <Rule R>
    void sweep(CollisionDescription& collision) const;

    glm::dvec3 _n;
    glm::dvec3 _p;
    Rule _rule;
    double _np;
};

} // namespace quadrel
