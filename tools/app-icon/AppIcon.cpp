#include "app-icon/AppIcon.h"
#include "skin/Canvas.h"
#include "skin/Look.h"

#include <array>

namespace quadrel::tools {

using glm::dvec2;
using skin::Canvas;
using skin::Look;
using skin::Shape;

std::span<const int> AppIcon::Sizes() {
    static constexpr std::array<int, 8> SIZES{16, 24, 32, 48, 64, 128, 256, 512};
    return SIZES;
}

platform::Bitmap AppIcon::paint(int size) {
    Canvas c(size, size);
    // Designed on a 256-unit square; u is one unit in pixels. Below 48 px the
    // margins, rim and bevel stay at least a pixel so the tile still reads.
    const double u = size / 256.0;
    const double margin = std::max(1.0, 14 * u), corner = 46 * u;
    const Shape tile = Shape::roundedRect({margin, margin}, {size - margin, size - margin - 6 * u}, corner);
    Look::body(c, tile, Look::SLATE_TOP, Look::SLATE_BOTTOM, std::max(u, 0.35), 2.5, 0.35);
    Look::emblem(c, {size / 2.0, size / 2.0 - 3 * u}, 168 * u, std::max(u, 0.3));
    return c.toBitmap();
}

std::string AppIcon::relativePath(int size) {
    const std::string side = std::to_string(size);
    return "hicolor/" + side + "x" + side + "/apps/" + std::string(ID) + ".png";
}

} // namespace quadrel::tools
