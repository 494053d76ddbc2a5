#include "cutter/MeshChecker.h"

#include <glm/glm.hpp>

#include <string>

namespace quadrel {

namespace {

// Cells reachable from start through links between cells for which member holds.
template <typename Member>
std::vector<char> reach(const std::vector<std::vector<int>>& links, int start, Member member) {
    std::vector<char> seen(links.size(), 0);
    std::vector<int> stack = {start};
    seen[size_t(start)] = 1;
    while (!stack.empty()) {
        const int c = stack.back();
        stack.pop_back();
        for (int n : links[size_t(c)])
            if (member(n) && !seen[size_t(n)]) {
                seen[size_t(n)] = 1;
                stack.push_back(n);
            }
    }
    return seen;
}

} // namespace

MeshChecker::Report MeshChecker::check(const MeshData& m) {
    Report report;
    auto problem = [&](std::string text) {
        if (report.problems.size() < 20) report.problems.push_back(std::move(text));
    };
    const int cells = int(m.padFacesSurfaces.size());
    std::vector<char> solid(size_t(cells), 0), surface(size_t(cells), 0);
    // facing[a] lists the cells that cell a has triangles towards.
    std::vector<std::vector<int>> facing{size_t(cells)};
    const std::vector<double>& v = *m.vertices;
    const std::vector<double>& nrm = *m.normals;
    for (int c = 0; c < cells; ++c) {
        if (!m.padFacesSurfaces[size_t(c)]) continue;
        const auto& codes = *m.padFacesSurfaces[size_t(c)];
        const auto& lists = *m.padFacesIndices[size_t(c)];
        for (size_t g = 0; g < codes.size(); ++g) {
            const auto& list = lists[g];
            if (!list || list->empty()) continue;
            solid[size_t(c)] = 1;
            if (codes[g] < 0) surface[size_t(c)] = 1;
            else if (codes[g] == c) problem("cell " + std::to_string(c) + " has inner faces towards itself");
            else facing[size_t(c)].push_back(codes[g]);
            for (size_t t = 0; t + 2 < list->size(); t += 3) {
                glm::dvec3 p[3], n(0);
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (*list)[t + size_t(k)];
                    p[k] = glm::dvec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
                    n += glm::dvec3(nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]);
                }
                const glm::dvec3 cross = glm::cross(p[1] - p[0], p[2] - p[0]);
                ++report.triangles;
                if (glm::length(cross) == 0)
                    problem("cell " + std::to_string(c) + " has a triangle without area");
                else if (glm::dot(cross, n) <= 0)
                    problem("cell " + std::to_string(c) + " has a triangle wound against its normals");
            }
        }
        if (solid[size_t(c)] && (!m.padLinesIndices[size_t(c)] || m.padLinesIndices[size_t(c)]->empty()))
            problem("cell " + std::to_string(c) + " has triangles but no wire");
    }
    for (int a = 0; a < cells; ++a)
        for (int b : facing[size_t(a)]) {
            bool mirrored = false;
            for (int back : facing[size_t(b)]) mirrored = mirrored || back == a;
            if (!mirrored)
                problem("cell " + std::to_string(a) + " faces cell " + std::to_string(b) + ", which has no face back");
        }

    int first = -1, firstSurface = -1;
    for (int c = 0; c < cells; ++c) {
        report.cells += solid[size_t(c)];
        report.surfaceCells += surface[size_t(c)];
        if (solid[size_t(c)] && first < 0) first = c;
        if (surface[size_t(c)] && firstSurface < 0) firstSurface = c;
    }
    if (first < 0) {
        problem("no cell has triangles");
        return report;
    }
    if (firstSurface < 0) {
        problem("no cell has an outer face");
        return report;
    }
    const auto all = reach(facing, first, [&](int n) { return solid[size_t(n)] != 0; });
    const auto outer = reach(facing, firstSurface, [&](int n) { return surface[size_t(n)] != 0; });
    for (int c = 0; c < cells; ++c) {
        if (solid[size_t(c)] && !all[size_t(c)])
            problem("cell " + std::to_string(c) + " is not connected to cell " + std::to_string(first));
        if (surface[size_t(c)] && !outer[size_t(c)])
            problem("surface cell " + std::to_string(c) + " is not connected to surface cell " +
                    std::to_string(firstSurface) + " through surface cells");
    }
    return report;
}

} // namespace quadrel
