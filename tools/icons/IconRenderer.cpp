/*
 * Draws icons in software: meshes are turned, fitted to a square and rasterised with a depth
 * buffer, flat pictures are scaled and given rounded corners, and finished bitmaps can be laid out
 * together on a sheet. In the mesh path each step depends on the one before: the bounds of the
 * drawn faces fix the scale, the faces fill colour and depth, the outlines are tested against that
 * depth, and only then are the enlarged pixels averaged down. The entry points share no state, and
 * each returns a new bitmap.
 */
#include "icons/IconRenderer.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quadrel {

namespace {

using glm::dvec2;
using glm::dvec3;

// Working image at the supersampled size, stored row by row. Alpha 0 marks a pixel no face has
// covered, and a smaller depth is nearer.
struct Target {
    int w = 0, h = 0;
    std::vector<glm::dvec4> colour; // premultiplied
    std::vector<double> depth;
};

// Bilinear lookup that repeats the texture in both directions; an empty texture gives plain grey.
// Texel centres lie at halves, so with a width of 4, u = 0 becomes x = -0.5 and blends texels -1
// and 0 equally, where -1 wraps to 3.
glm::dvec4 sampleTexture(const platform::Bitmap& tex, dvec2 uv) {
    if (tex.empty()) return {0.6, 0.6, 0.6, 1};
    const double x = uv.x * tex.width() - 0.5, y = uv.y * tex.height() - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        px = ((px % tex.width()) + tex.width()) % tex.width();
        py = ((py % tex.height()) + tex.height()) % tex.height();
        const uint32_t c = tex.pixel(px, py);
        return glm::dvec4((c >> 24) & 255, (c >> 16) & 255, (c >> 8) & 255, c & 255) / 255.0;
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx), glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}

// Twice the signed area of triangle a, b, p; the sign tells on which side of the line a-b the
// point p lies. For (0,0), (4,0), (0,4) it is 16.
double edge(dvec2 a, dvec2 b, dvec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

} // namespace

platform::Bitmap IconRenderer::render(const MeshData& m, const platform::Bitmap& texture, const View& view) {
    // The right-hand factor acts first: the model is yawed about its upright axis, then pitched
    // about the viewer's horizontal one.
    const glm::dmat4 turn = glm::rotate(glm::dmat4(1), glm::radians(-view.pitch), dvec3(1, 0, 0)) *
                            glm::rotate(glm::dmat4(1), glm::radians(view.yaw), dvec3(0, 1, 0));
    const glm::dmat3 rot(turn);
    // Taken as the number of vertices: vertices and normals must be present with three numbers for
    // each, and uvs with two.
    const size_t count = m.partition[3];
    const std::vector<double>& v = *m.vertices;
    const std::vector<double>& n = *m.normals;
    const std::vector<double>& uv = *m.uvs;
    std::vector<dvec3> pos(count), nrm(count);
    // View space: x right, y down, depth growing away from the viewer (who looks along +z).
    for (size_t i = 0; i < count; ++i) {
        const dvec3 p = rot * dvec3(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        pos[i] = dvec3(p.x, -p.y, p.z);
        // Unlike the positions, normals keep y up, because the light they are compared with is
        // given that way.
        nrm[i] = rot * dvec3(n[3 * i], n[3 * i + 1], n[3 * i + 2]);
    }
    // The box starts inside out, so the first vertex sets both ends; if no face is found it stays
    // so, and the icon comes back blank below.
    dvec2 lo(std::numeric_limits<double>::max()), hi(-std::numeric_limits<double>::max());
    for (size_t c = 0; c < m.padFacesSurfaces.size(); ++c) {
        if (!m.padFacesSurfaces[c]) continue;
        for (size_t g = 0; g < m.padFacesSurfaces[c]->size(); ++g) {
            const auto& list = (*m.padFacesIndices[c])[g];
            // The drawing loop below applies the same condition. The two must agree, or drawn
            // faces could fall outside the frame measured here.
            if ((*m.padFacesSurfaces[c])[g] >= 0 || !list) continue;
            for (uint32_t i : *list) {
                lo = glm::min(lo, dvec2(pos[i]));
                hi = glm::max(hi, dvec2(pos[i]));
            }
        }
    }
    const int ss = std::max(1, view.supersample);
    Target t;
    t.w = t.h = view.size * ss;
    t.colour.assign(size_t(t.w) * t.h, glm::dvec4(0));
    t.depth.assign(size_t(t.w) * t.h, std::numeric_limits<double>::max());
    if (hi.x < lo.x) return platform::Bitmap(view.size, view.size, 0);
    // The longer side fills 90% of the image. At size 64 with supersample 4 the target is 256
    // wide, so an extent of 3 units gives 76.8 pixels per unit. Depth is multiplied by the same
    // factor, which keeps it comparable with model distances.
    const double scale = 0.9 * t.w / std::max(hi.x - lo.x, hi.y - lo.y);
    const dvec2 centre = (lo + hi) * 0.5;
    auto screen = [&](const dvec3& p) {
        return dvec3((p.x - centre.x) * scale + t.w * 0.5, (p.y - centre.y) * scale + t.h * 0.5, p.z * scale);
    };
    std::vector<dvec3> sp(count);
    for (size_t i = 0; i < count; ++i) sp[i] = screen(pos[i]);

    const dvec3 light = glm::normalize(dvec3(-0.45, 0.65, -0.65)); // towards the light, y up
    const dvec3 lightView(light.x, light.y, light.z);
    for (size_t c = 0; c < m.padFacesSurfaces.size(); ++c) {
        if (!m.padFacesSurfaces[c]) continue;
        for (size_t g = 0; g < m.padFacesSurfaces[c]->size(); ++g) {
            const auto& list = (*m.padFacesIndices[c])[g];
            if ((*m.padFacesSurfaces[c])[g] >= 0 || !list) continue;
            for (size_t k = 0; k + 2 < list->size(); k += 3) {
                const uint32_t i0 = (*list)[k], i1 = (*list)[k + 1], i2 = (*list)[k + 2];
                const dvec2 a(sp[i0]), b(sp[i1]), cc(sp[i2]);
                const double area = edge(a, b, cc);
                // A triangle seen edge-on covers nothing, and its area would be a divisor near
                // zero.
                if (std::abs(area) < 1e-12) continue;
                const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, cc.x}))));
                const int x1 = std::min(t.w - 1, int(std::ceil(std::max({a.x, b.x, cc.x}))));
                const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, cc.y}))));
                const int y1 = std::min(t.h - 1, int(std::ceil(std::max({a.y, b.y, cc.y}))));
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const dvec2 p(x + 0.5, y + 0.5);
                        // Dividing by the signed area makes the weights positive inside for either
                        // winding, so triangles are drawn whichever way they face and depth alone
                        // decides what is seen.
                        const double w0 = edge(b, cc, p) / area, w1 = edge(cc, a, p) / area, w2 = edge(a, b, p) / area;
                        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                        // Plain linear weights are exact here because the projection has no
                        // perspective.
                        const double z = w0 * sp[i0].z + w1 * sp[i1].z + w2 * sp[i2].z;
                        const size_t at = size_t(y) * t.w + x;
                        if (z >= t.depth[at]) continue;
                        t.depth[at] = z;
                        dvec3 normal = glm::normalize(w0 * nrm[i0] + w1 * nrm[i1] + w2 * nrm[i2]);
                        const dvec2 tc = w0 * dvec2(uv[2 * i0], uv[2 * i0 + 1]) + w1 * dvec2(uv[2 * i1], uv[2 * i1 + 1]) +
                                         w2 * dvec2(uv[2 * i2], uv[2 * i2 + 1]);
                        const glm::dvec4 tex = sampleTexture(texture, tc);
                        // The viewer looks along +z: faces turned away are lit from behind, dimly.
                        const double diffuse = std::max(0.0, glm::dot(normal, lightView));
                        const dvec3 half = glm::normalize(lightView + dvec3(0, 0, -1));
                        const double specular = std::pow(std::max(0.0, glm::dot(normal, half)), 40) * 0.35;
                        // Brightens faces that turn edge-on to the viewer: 0.15 at normal.z = 0,
                        // but only about 0.019 at 0.5.
                        const double rim = std::pow(1 - std::abs(normal.z), 3) * 0.15;
                        // Unlit faces keep 0.42 of their texture colour and fully lit ones reach
                        // 1.10 before highlights, hence the clamp that follows. The texture's
                        // alpha is not used.
                        const dvec3 col = dvec3(tex) * (0.42 + 0.68 * diffuse) + dvec3(specular + rim);
                        t.colour[at] = glm::dvec4(glm::clamp(col, 0.0, 1.0), 1);
                    }
            }
        }
    }
    // Cell outlines: dark bands over the faces they lie on.
    const double half = 0.9 * ss;
    for (size_t c = 0; c < m.padLinesVertices.size(); ++c) {
        if (!m.padLinesVertices[c]) continue;
        const auto& wire = *m.padLinesVertices[c];
        // Each segment takes 28 values, of which the first six, its two end points, are used here.
        for (size_t base = 0; base + 28 <= wire.size(); base += 28) {
            const dvec3 A = rot * dvec3(wire[base], wire[base + 1], wire[base + 2]);
            const dvec3 B = rot * dvec3(wire[base + 3], wire[base + 4], wire[base + 5]);
            const dvec3 a = screen(dvec3(A.x, -A.y, A.z)), b = screen(dvec3(B.x, -B.y, B.z));
            const dvec2 d = dvec2(b) - dvec2(a);
            const double len2 = glm::dot(d, d);
            const int x0 = std::max(0, int(std::min(a.x, b.x) - half - 1)), x1 = std::min(t.w - 1, int(std::max(a.x, b.x) + half + 1));
            const int y0 = std::max(0, int(std::min(a.y, b.y) - half - 1)), y1 = std::min(t.h - 1, int(std::max(a.y, b.y) + half + 1));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const dvec2 p(x + 0.5, y + 0.5);
                    // Position of the nearest point on the segment, from 0 to 1. The clamp gives
                    // the band round ends, and a segment seen end-on becomes a dot.
                    const double s = len2 > 0 ? std::clamp(glm::dot(p - dvec2(a), d) / len2, 0.0, 1.0) : 0;
                    if (glm::length(p - (dvec2(a) + d * s)) > half) continue;
                    const size_t at = size_t(y) * t.w + x;
                    const double z = a.z + (b.z - a.z) * s;
                    // Bands stay on the silhouette and are hidden behind nearer faces. The
                    // allowance of 0.04 model units lets a line lying on a face pass the test,
                    // although its depth and the face's differ slightly across the band.
                    if (t.colour[at].a == 0 || z > t.depth[at] + 0.04 * scale) continue;
                    const glm::dvec4 dark(0.08, 0.08, 0.1, 1);
                    t.colour[at] = glm::mix(t.colour[at], dark, view.outline);
                }
        }
    }
    platform::Bitmap out(view.size, view.size, 0);
    for (int y = 0; y < view.size; ++y)
        for (int x = 0; x < view.size; ++x) {
            glm::dvec4 sum(0);
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) sum += t.colour[size_t(y * ss + j) * t.w + (x * ss + i)];
            sum /= double(ss * ss);
            if (sum.a <= 0) continue;
            // Colours were summed premultiplied, so dividing by alpha keeps empty samples from
            // darkening the edge: 4 of 16 samples at 0.8 average to 0.2 with alpha 0.25, which
            // gives back 0.8.
            const dvec3 rgb = dvec3(sum) / sum.a;
            auto byte = [](double value) { return uint32_t(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
            out.setPixel(x, y, byte(rgb.r) << 24 | byte(rgb.g) << 16 | byte(rgb.b) << 8 | byte(sum.a));
        }
    return out;
}

platform::Bitmap IconRenderer::picture(const platform::Bitmap& source, int size) {
    platform::Bitmap out(size, size, 0);
    if (source.empty()) return out;
    // The longer side takes 92% of the icon, enlarging small sources too. For size 100, a 200 ×
    // 100 picture is scaled by 0.46 to 92 × 46 and placed at (4, 27).
    const double fit = 0.92 * size / std::max(source.width(), source.height());
    const double w = source.width() * fit, h = source.height() * fit;
    platform::Bitmap scaled(int(std::lround(w)), int(std::lround(h)), 0);
    scaled.draw(source, platform::Affine::scaling(fit, fit));
    // Rounded corners.
    const double r = size * 0.06;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            // dx and dy measure how far the pixel centre lies beyond the corner circle's centre
            // and are zero along the middle, so straight edges keep full cover. With r = 6, pixel
            // (0, 0) has 5.5 both ways, a distance of 7.8, and is cleared.
            const double dx = std::max({r - (x + 0.5), (x + 0.5) - (scaled.width() - r), 0.0});
            const double dy = std::max({r - (y + 0.5), (y + 0.5) - (scaled.height() - r), 0.0});
            const double cover = std::clamp(r + 0.5 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            const uint32_t c = scaled.pixel(x, y);
            // Only the alpha byte is scaled; the colour bytes stay as they were.
            scaled.setPixel(x, y, (c & 0xFFFFFF00u) | uint32_t(std::lround((c & 255) * cover)));
        }
    out.draw(scaled, platform::Affine::translation(std::round((size - w) / 2), std::round((size - h) / 2)), std::nullopt,
             false);
    return out;
}

platform::Bitmap IconRenderer::sheet(const std::vector<platform::Bitmap>& icons, int columns, int cellSize) {
    columns = std::max(1, columns);
    // Rounds up so that a partly filled last row counts: 7 icons in 3 columns need 3 rows.
    const int rows = int((icons.size() + size_t(columns) - 1) / size_t(columns));
    platform::Bitmap out(columns * cellSize, std::max(1, rows) * cellSize, 0x2A2D34FF);
    for (size_t i = 0; i < icons.size(); ++i) {
        const int cx = int(i % size_t(columns)) * cellSize, cy = int(i / size_t(columns)) * cellSize;
        out.fillRect({cx + 2, cy + 2, cellSize - 4, cellSize - 4}, (i / size_t(columns) + i) % 2 ? 0x353944FF : 0x3B404CFF);
        const platform::Bitmap& icon = icons[i];
        // An empty icon still keeps its tile, so later icons do not move up.
        if (icon.empty()) continue;
        const double fit = double(cellSize - 8) / std::max(icon.width(), icon.height());
        // Scaling comes first so that the tile's offset is not scaled with it. The 4-pixel inset
        // on each side means cellSize must be above 8.
        out.draw(icon, platform::Affine::scaling(fit, fit).then(platform::Affine::translation(cx + 4, cy + 4)));
    }
    return out;
}

} // namespace quadrel
