/*
 * Builds vertices and triangle indices for plain and rounded boxes, grouped into runs by texture
 * and clipping. Both shapes append their vertices first, let cut test them, and then open or
 * extend a run with useTexture. Only after that do they append indices and raise the run's count,
 * because a new run takes the current number of indices as its start.
 */
#include "ui/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {

void QuadBatch::clear() {
    _vertices.clear();
    _indices.clear();
    _runs.clear();
}

// Alpha is clamped first. 0xFF8000 at 0.5 gives about (0.5, 0.251, 0, 0.5).
QuadBatch::Rgba QuadBatch::Premultiplied(uint32_t rgb, double alpha) {
    const float a = float(std::clamp(alpha, 0.0, 1.0));
    return {float((rgb >> 16) & 0xFF) / 255 * a, float((rgb >> 8) & 0xFF) / 255 * a, float(rgb & 0xFF) / 255 * a, a};
}

void QuadBatch::useTexture(int texture, bool clipped) {
    // Only the last run can be extended, which keeps the drawing order: textures 1, 2, 1 make
    // three runs.
    if (!_runs.empty() && _runs.back().texture == texture && _runs.back().clipped == clipped) return;
    _runs.push_back({texture, clipped, uint32_t(_indices.size()), 0});
}

bool QuadBatch::cut(uint32_t first) const {
    // Floats 8 to 11 of a vertex are its clip coordinates. The negated test also counts NaN as
    // outside, which 0 / 0 gives for a box without width.
    for (size_t i = size_t(first) * FLOATS_PER_VERTEX; i < _vertices.size(); i += FLOATS_PER_VERTEX)
        for (size_t k = 8; k < 12; ++k)
            if (!(_vertices[i + k] >= 0 && _vertices[i + k] <= 1)) return true;
    return false;
}

uint32_t QuadBatch::vertex(Point stage, float u, float v, const Rgba& color, const ClipSet& clip) {
    float bu = 0.5f, bv = 0.5f, tu = 0.5f, tv = 0.5f;
    if (const auto& box = clip.stageBox()) {
        // With a box at x 100 and 200 wide, a stage x of 150 gives 0.25 (inside) and 350 gives
        // 1.25 (cut).
        bu = float((stage.x - box->x) / box->width);
        bv = float((stage.y - box->y) / box->height);
    }
    if (const auto& turned = clip.turned()) {
        const Point q = turned->unit(stage);
        tu = float(q.x), tv = float(q.y);
    }
    const uint32_t n = uint32_t(_vertices.size() / FLOATS_PER_VERTEX);
    _vertices.insert(_vertices.end(), {float(stage.x), float(stage.y), u, v, color.r, color.g, color.b, color.a, bu,
                                       bv, tu, tv});
    return n;
}

void QuadBatch::addQuad(const platform::Affine& toStage, double width, double height, const TextureRegion& t,
                        const Rgba& color, const ClipSet& clip) {
    const uint32_t a = vertex(apply(toStage, {0, 0}), t.u0, t.v0, color, clip);
    const uint32_t b = vertex(apply(toStage, {width, 0}), t.u1, t.v0, color, clip);
    const uint32_t c = vertex(apply(toStage, {width, height}), t.u1, t.v1, color, clip);
    const uint32_t d = vertex(apply(toStage, {0, height}), t.u0, t.v1, color, clip);
    useTexture(t.texture, cut(a));
    // Two triangles that share the diagonal from the top-left to the bottom-right corner.
    for (uint32_t i : {a, b, c, a, c, d}) index(i);
    _runs.back().indexCount += 6;
}

void QuadBatch::addRoundedRect(const platform::Affine& toStage, double width, double height, double radius,
                               const TextureRegion& white, const Rgba& color, const ClipSet& clip) {
    const double r = std::min({radius, width / 2, height / 2});
    // Written as a negation so that a NaN radius, like zero or a negative one, falls back to the
    // plain box.
    if (!(r > 0)) {
        addQuad(toStage, width, height, white, color, clip);
        return;
    }
    // Enough segments that a corner looks round at its size on the stage.
    const double stageRadius = r * std::sqrt(std::abs(toStage.a * toStage.d - toStage.b * toStage.c));
    // The root of the determinant is the transform's mean scale. A stage radius of 10 gives 5
    // segments per corner, 3 gives 2, and 100 is held at 16.
    const int segments = std::clamp(int(std::ceil(stageRadius / 2)), 2, 16);
    const uint32_t centre = vertex(apply(toStage, {width / 2, height / 2}), white.u0, white.v0, color, clip);
    // Centres of the four corner arcs, clockwise from the top right; k also turns the start angle
    // by a quarter circle each time.
    const Point corners[4] = {{width - r, r}, {width - r, height - r}, {r, height - r}, {r, r}};
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= segments; ++s) {
            // Clockwise on screen from the top-right corner's top end.
            const double angle = std::numbers::pi * (-0.5 + 0.5 * k + 0.5 * s / segments);
            const Point p{corners[k].x + r * std::cos(angle), corners[k].y + r * std::sin(angle)};
            vertex(apply(toStage, p), white.u0, white.v0, color, clip);
        }
    }
    // A fan about the centre over the rim, closed at the rim's first vertex.
    useTexture(white.texture, cut(centre));
    // The rim directly follows the centre. With 2 segments it has 4 * 3 = 12 vertices, so 11
    // triangles from the loop and the closing one make 36 indices.
    const uint32_t first = centre + 1, last = uint32_t(_vertices.size() / FLOATS_PER_VERTEX) - 1;
    for (uint32_t v = first + 1; v <= last; ++v)
        for (uint32_t i : {centre, v - 1, v}) index(i);
    for (uint32_t i : {centre, last, first}) index(i);
    _runs.back().indexCount += 3 * (last - first + 1);
}

} // namespace ui
