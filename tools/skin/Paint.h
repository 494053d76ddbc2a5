#pragma once
// Colours and paints of the skin: a paint gives the straight (not
// premultiplied) RGBA colour, 0 to 1 per channel, at a point of the picture.
#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace quadrel::skin {

class Paint {
public:
    using Fn = std::function<glm::dvec4(glm::dvec2)>;
    struct Stop {
        double at;
        glm::dvec4 colour;
    };

    /// The colour 0xRRGGBB with alpha a.
    static glm::dvec4 rgb(uint32_t hex, double a = 1);
    /// The colour with its alpha multiplied by a.
    static glm::dvec4 fade(glm::dvec4 colour, double a) { return {colour.r, colour.g, colour.b, colour.a * a}; }
    /// The colour mixed towards white (t > 0) or black (t < 0) by |t|.
    static glm::dvec4 tint(glm::dvec4 colour, double t);
    /// The colour of the stops (sorted by `at`) at t, clamped at both ends.
    static glm::dvec4 along(const std::vector<Stop>& stops, double t);

    /// One colour everywhere.
    static Fn solid(glm::dvec4 colour);
    /// A gradient along the line from p0 (stop 0) to p1 (stop 1).
    static Fn linear(glm::dvec2 p0, glm::dvec2 p1, std::vector<Stop> stops);
    /// A gradient from centre (stop 0) out to radius (stop 1); radii scales x and y apart.
    static Fn radial(glm::dvec2 centre, glm::dvec2 radii, std::vector<Stop> stops);
};

} // namespace quadrel::skin
