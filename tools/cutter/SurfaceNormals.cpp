/*
 * Gives every triangle corner a normal by grouping, at each point of the surface, the triangles
 * that run smoothly into one another. A first pass collects face normals, corner angles and an
 * index from rounded position to corners. The second takes one position at a time, joins its
 * corners into patches with a small union-find and stores each patch's mean under the corner's own
 * number, so the result follows the order of the input triangles.
 */
#include "cutter/SurfaceNormals.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace quadrel {

namespace {

using Key = std::array<int64_t, 3>;

// Rounds to steps of 0.0001 so that nearly equal copies of a point match: 0.50003 and 0.49998 both
// give 5000.
Key keyOf(const glm::dvec3& p) {
    return {int64_t(std::llround(p.x * 1e4)), int64_t(std::llround(p.y * 1e4)), int64_t(std::llround(p.z * 1e4))};
}

int find(std::vector<int>& parent, int i) {
    while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
    return i;
}

} // namespace

std::vector<glm::dvec3> SurfaceNormals::corners(const std::vector<glm::dvec3>& positions,
                                                const std::vector<std::array<uint32_t, 3>>& triangles,
                                                double creaseDegrees) {
    const double creaseCosine = std::cos(glm::radians(creaseDegrees));
    const size_t count = triangles.size();
    std::vector<glm::dvec3> face(count, glm::dvec3(0));
    std::vector<std::array<Key, 3>> keys(count);
    std::vector<std::array<double, 3>> weight(count, {0, 0, 0});
    // The corners at each point, by position.
    std::map<Key, std::vector<size_t>> around; // corner = 3 * triangle + k
    for (size_t t = 0; t < count; ++t) {
        glm::dvec3 p[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = positions[triangles[t][size_t(k)]];
            keys[t][size_t(k)] = keyOf(p[k]);
        }
        const glm::dvec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
        const double length = glm::length(cross);
        if (length > 0) face[t] = cross / length;
        for (int k = 0; k < 3; ++k) {
            const glm::dvec3 a = p[(k + 1) % 3] - p[k], b = p[(k + 2) % 3] - p[k];
            const double la = glm::length(a), lb = glm::length(b);
            // Weighting by angle keeps the way a face is cut from mattering: a square corner split
            // into two 45° triangles counts as much as one of 90°.
            weight[t][size_t(k)] =
                la > 0 && lb > 0 ? std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0, 1.0)) : 0;
            around[keys[t][size_t(k)]].push_back(3 * t + size_t(k));
        }
    }
    std::vector<glm::dvec3> out(3 * count, glm::dvec3(0));
    std::vector<int> parent;
    for (const auto& [key, list] : around) {
        parent.resize(list.size());
        std::iota(parent.begin(), parent.end(), 0);
        // Two triangles at the point are neighbours when they share the point's edge to another point.
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const size_t ti = list[i] / 3, tj = list[j] / 3;
                // With a crease of 40° the cosine is about 0.766: faces 30° apart (0.866) may
                // join, faces 90° apart (0) may not.
                if (glm::dot(face[ti], face[tj]) < creaseCosine) continue;
                bool shared = false;
                for (int a = 0; a < 3 && !shared; ++a) {
                    if (keys[ti][size_t(a)] == key) continue;
                    for (int b = 0; b < 3 && !shared; ++b) shared = keys[tj][size_t(b)] == keys[ti][size_t(a)];
                }
                if (shared) parent[size_t(find(parent, int(i)))] = find(parent, int(j));
            }
        std::map<int, glm::dvec3> sums;
        for (size_t i = 0; i < list.size(); ++i)
            sums[find(parent, int(i))] += face[list[i] / 3] * weight[list[i] / 3][list[i] % 3];
        for (size_t i = 0; i < list.size(); ++i) {
            const glm::dvec3 sum = sums[find(parent, int(i))];
            const double length = glm::length(sum);
            // A patch whose weighted normals cancel cannot be normalised, so its corners fall back
            // on their own face normal, which stays zero for a triangle without area.
            out[list[i]] = length > 1e-12 ? sum / length : face[list[i] / 3];
        }
    }
    return out;
}

} // namespace quadrel
