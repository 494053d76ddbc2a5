/*
 * Turns hex colours and lists of stops into paints, which are functions from a point to a colour.
 * The gradients reduce the point to one number and let along() pick the colour. They copy their
 * stops, so a paint may outlive the call that made it.
 */
#include "skin/Paint.h"

#include <algorithm>

namespace quadrel::skin {

using glm::dvec2;
using glm::dvec4;

dvec4 Paint::rgb(uint32_t hex, double a) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}

dvec4 Paint::tint(dvec4 colour, double t) {
    const glm::dvec3 target = t > 0 ? glm::dvec3(1) : glm::dvec3(0);
    const glm::dvec3 c = glm::mix(glm::dvec3(colour), target, std::min(1.0, std::abs(t)));
    return {c, colour.a};
}

dvec4 Paint::along(const std::vector<Stop>& stops, double t) {
    if (stops.empty()) return dvec4(0);
    if (t <= stops.front().at) return stops.front().colour;
    for (size_t i = 1; i < stops.size(); ++i)
        if (t <= stops[i].at) {
            const double span = stops[i].at - stops[i - 1].at;
            // Between stops at 0.5 and 0.75, t = 0.6 gives f = 0.4.
            const double f = span > 0 ? (t - stops[i - 1].at) / span : 1;
            return glm::mix(stops[i - 1].colour, stops[i].colour, f);
        }
    return stops.back().colour;
}

Paint::Fn Paint::solid(dvec4 colour) {
    return [colour](dvec2) { return colour; };
}

Paint::Fn Paint::linear(dvec2 p0, dvec2 p1, std::vector<Stop> stops) {
    const dvec2 d = p1 - p0;
    // If p0 and p1 coincide, this avoids dividing by zero and t is 0 everywhere.
    const double len2 = std::max(glm::dot(d, d), 1e-12);
    return [=](dvec2 p) { return along(stops, glm::dot(p - p0, d) / len2); };
}

Paint::Fn Paint::radial(dvec2 centre, dvec2 radii, std::vector<Stop> stops) {
    return [=](dvec2 p) { return along(stops, glm::length((p - centre) / radii)); };
}

} // namespace quadrel::skin
