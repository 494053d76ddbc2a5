/*
 * Paints icons into bitmaps whose pixels are handled here as 0xRRGGBBAA. flat() copies the
 * picture's icon, rasterises the cut's front triangles into a coverage mask, fades what the mask
 * leaves out and then strokes the outlines through line() and blend(). collage() and sheet()
 * instead scale finished icons into slots, collage() inside the band that cardBand() works out. No
 * state is kept between calls, and the icon pointers passed in must not be null.
 */
#include "catalogue/CutIcon.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace quadrel::tools {

namespace {

struct Point {
    double x, y;
};

// Blends colour (0xRRGGBB) with coverage cover over one pixel (straight alpha).
void blend(platform::Bitmap& b, int x, int y, uint32_t rgb, double cover) {
    // Pixels outside the bitmap are dropped here, which lets line() walk a box that reaches past
    // the edges.
    if (cover <= 0 || x < 0 || y < 0 || x >= b.width() || y >= b.height()) return;
    cover = std::min(cover, 1.0);
    const uint32_t d = b.pixel(x, y);
    const double da = (d & 255) / 255.0;
    // The mixed colour is divided by the resulting alpha oa, so cover 0.5 over a fully transparent
    // pixel gives alpha 0.5 and the full source colour, not a darkened one.
    const double oa = cover + da * (1 - cover);
    uint32_t out = 0;
    for (int shift : {24, 16, 8}) {
        const double s = (rgb >> (shift - 8)) & 255, dc = (d >> shift) & 255;
        const double c = oa > 0 ? (s * cover + dc * da * (1 - cover)) / oa : 0;
        out |= uint32_t(std::lround(std::clamp(c, 0.0, 255.0))) << shift;
    }
    b.setPixel(x, y, out | uint32_t(std::lround(oa * 255)));
}

// A line of the given width, its ends rounded, with smooth edges.
void line(platform::Bitmap& b, Point p, Point q, double width, uint32_t rgb, double opacity) {
    const double r = width / 2;
    const int x0 = int(std::floor(std::min(p.x, q.x) - r - 1)), x1 = int(std::ceil(std::max(p.x, q.x) + r + 1));
    const int y0 = int(std::floor(std::min(p.y, q.y) - r - 1)), y1 = int(std::ceil(std::max(p.y, q.y) + r + 1));
    const double dx = q.x - p.x, dy = q.y - p.y, len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5 - p.x, py = y + 0.5 - p.y;
            const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0;
            const double ex = px - t * dx, ey = py - t * dy;
            // Coverage falls from 1 to 0 across one pixel at the rim: for width 2.6, r is 1.3, so
            // it is full up to distance 0.8 and gone at 1.8.
            blend(b, x, y, rgb, opacity * std::clamp(r + 0.5 - std::sqrt(ex * ex + ey * ey), 0.0, 1.0));
        }
}

double side(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

} // namespace

platform::Bitmap CutIcon::flat(const platform::Bitmap& pictureIcon, int pictureWidth, int pictureHeight,
                               const MeshData& record) {
    platform::Bitmap icon = pictureIcon;
    const int size = icon.width();
    // This must match how the picture was placed in pictureIcon, or the outlines slip off it. For
    // size 128 and a 200 x 100 picture, fit is 0.5888, w 117.76 and h 58.88, so ox is 5 and oy 35.
    const double fit = 0.92 * size / std::max(pictureWidth, pictureHeight);
    const double w = pictureWidth * fit, h = pictureHeight * fit;
    const double ox = std::round((size - w) / 2), oy = std::round((size - h) / 2);
    const auto& uv = *record.uvs;
    auto at = [&](uint32_t i) { return Point{ox + uv[2 * i] * w, oy + uv[2 * i + 1] * h}; };

    // Which pixels the pieces' fronts cover, and each piece's outline: the edges of its
    // front triangles that no other front triangle of the piece shares.
    std::vector<uint8_t> covered(size_t(size) * size, 0);
    std::vector<std::pair<Point, Point>> outline;
    for (size_t c = 0; c < record.padFacesSurfaces.size(); ++c) {
        if (!record.padFacesSurfaces[c]) continue;
        std::map<std::pair<uint32_t, uint32_t>, int> edges;
        for (size_t g = 0; g < record.padFacesSurfaces[c]->size(); ++g) {
            const auto& list = (*record.padFacesIndices[c])[g];
            if ((*record.padFacesSurfaces[c])[g] != MeshData::FACE_FRONT || !list) continue;
            for (size_t t = 0; t + 2 < list->size(); t += 3) {
                const uint32_t v[3] = {(*list)[t], (*list)[t + 1], (*list)[t + 2]};
                // Edges are counted by vertex index, lower first, so both directions along a
                // shared edge fall on one key. Counting comes before the area test, so a triangle
                // without area still cancels its neighbours' edges.
                for (int k = 0; k < 3; ++k) ++edges[std::minmax(v[k], v[(k + 1) % 3])];
                const Point a = at(v[0]), b = at(v[1]), d = at(v[2]);
                const int x0 = std::max(0, int(std::min({a.x, b.x, d.x}))), x1 = std::min(size - 1, int(std::max({a.x, b.x, d.x})) + 1);
                const int y0 = std::max(0, int(std::min({a.y, b.y, d.y}))), y1 = std::min(size - 1, int(std::max({a.y, b.y, d.y})) + 1);
                const double area = side(a, b, d);
                if (area == 0) continue;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) {
                        const Point p{x + 0.5, y + 0.5};
                        // Dividing by the signed area makes all three shares positive inside for
                        // either winding. The small negative allowance keeps pixel centres just
                        // past an edge covered, so rounding leaves no faded specks between
                        // adjoining triangles.
                        const double s0 = side(a, b, p) / area, s1 = side(b, d, p) / area, s2 = side(d, a, p) / area;
                        if (s0 >= -0.02 && s1 >= -0.02 && s2 >= -0.02) covered[size_t(y) * size + x] = 1;
                    }
            }
        }
        for (const auto& [e, n] : edges)
            if (n == 1) outline.push_back({at(e.first), at(e.second)});
    }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!covered[size_t(y) * size + x]) {
                // Only alpha drops, from 255 to 63 for example. The outlines are drawn after this,
                // so they keep their strength.
                const uint32_t p = icon.pixel(x, y);
                icon.setPixel(x, y, (p & 0xFFFFFF00u) | uint32_t((p & 255) / 4));
            }
    // All dark strokes go down before the first white one; otherwise a later piece's dark stroke
    // would cover white lines already drawn.
    for (const auto& [p, q] : outline) line(icon, p, q, 2.6, 0x14181E, 0.7);
    for (const auto& [p, q] : outline) line(icon, p, q, 1.0, 0xFFFFFF, 0.9);
    return icon;
}

platform::Bitmap CutIcon::collage(const std::vector<const platform::Bitmap*>& icons, int size) {
    // A button shows its icon as a square as wide as itself, centred on it, and the browser's buttons
    // are half as high as wide: everything is painted inside the button's band, within its frame.
    platform::Bitmap out(size, size, 0);
    const CardBand band = cardBand(size);
    out.fillRect({band.x, band.y, band.width, band.height}, 0x2A3140E0);
    const int n = int(std::min<size_t>(icons.size(), 4));
    if (n == 0) return out;
    const int gap = std::max(1, size / 64);
    // The tighter of height and width decides. For size 256 the band is 232 x 104 and gap is 4:
    // one icon gets a cell of 96, four get 53 each.
    const double cell = std::min(double(band.height - 2 * gap), double(band.width - (n + 1) * gap) / n);
    const double left = band.x + (band.width - n * cell - (n - 1) * gap) / 2.0;
    const double top = band.y + (band.height - cell) / 2.0;
    for (int i = 0; i < n; ++i) {
        const platform::Bitmap& icon = *icons[size_t(i)];
        // An empty icon leaves its slot blank, and skipping it avoids a division by zero below.
        if (icon.empty()) continue;
        const double fit = cell / std::max(icon.width(), icon.height());
        const double x = left + i * (cell + gap) + (cell - icon.width() * fit) / 2;
        const double y = top + (cell - icon.height() * fit) / 2;
        out.draw(icon, platform::Affine::scaling(fit, fit).then(platform::Affine::translation(x, y)));
    }
    return out;
}

CutIcon::CardBand CutIcon::cardBand(int size) {
    // The frame of the button pictures is about a twentieth of the button's width.
    const int inset = std::max(1, size / 20);
    const int top = size / 4;
    return {inset, top + inset, size - 2 * inset, size / 2 - 2 * inset};
}

platform::Bitmap CutIcon::sheet(const std::vector<const platform::Bitmap*>& icons, int columns, int cellSize) {
    columns = std::max(1, columns);
    // Rounded up: 25 icons in 12 columns take 3 rows. An empty list still gets one row.
    const int rows = std::max<int>(1, int((icons.size() + size_t(columns) - 1) / size_t(columns)));
    platform::Bitmap out(columns * cellSize, rows * cellSize, 0x262A33FF);
    for (size_t i = 0; i < icons.size(); ++i) {
        const int cx = int(i % size_t(columns)) * cellSize, cy = int(i / size_t(columns)) * cellSize;
        out.fillRect({cx + 2, cy + 2, cellSize - 4, cellSize - 4}, (i / size_t(columns) + i) % 2 ? 0x323743FF : 0x383E4BFF);
        const platform::Bitmap& icon = *icons[i];
        if (icon.empty()) continue;
        const double fit = double(cellSize - 8) / std::max(icon.width(), icon.height());
        out.draw(icon, platform::Affine::scaling(fit, fit).then(platform::Affine::translation(cx + 4, cy + 4)));
    }
    return out;
}

} // namespace quadrel::tools
