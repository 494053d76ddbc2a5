/*
 * Maps a picture's name to pixels, pixels to file bytes, and a list of pictures to one overview
 * sheet. Failure travels as emptiness: paint gives an empty bitmap, encode gives empty bytes, and
 * sheet marks an entry with an empty bitmap as missing, so callers test for empty instead of
 * catching errors.
 */
#include "skin/SkinMaker.h"

#include "skin/ButtonPainter.h"
#include "skin/HudPainter.h"
#include "skin/IconPainter.h"
#include "skin/MarkerPainter.h"
#include "skin/ScreenPainter.h"
#include "skin/Canvas.h"
#include "skin/Look.h"
#include "skin/SkinFont.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace quadrel::skin {

namespace {

using Painter = bool (*)(std::string_view, Canvas&);
// Tried in this order, and the first painter to return true wins, so a name accepted by two
// painters goes to the earlier one. A new painter has to be added here to be reached.
constexpr Painter PAINTERS[] = {&ButtonPainter::paint, &IconPainter::paint, &HudPainter::paint, &MarkerPainter::paint, &ScreenPainter::paint};

} // namespace

platform::Bitmap SkinMaker::paint(const GFX::Picture& picture, int divisor) {
    divisor = std::max(divisor, 1);
    // Integer division rounds down, and the lower limit of 1 keeps thin pictures from vanishing:
    // 101 x 6 with divisor 8 becomes 12 x 1.
    Canvas canvas(std::max(1, picture.width / divisor), std::max(1, picture.height / divisor));
    for (const Painter painter : PAINTERS)
        if (painter(picture.name, canvas)) return canvas.toBitmap();
    return {};
}

std::vector<uint8_t> SkinMaker::encode(const GFX::Picture& picture, const platform::Bitmap& bitmap) {
    if (!picture.path.ends_with(".jpg")) return bitmap.encodePng();
    std::vector<uint8_t> bytes;
    if (bitmap.empty()) return bytes;
    // The encoder hands over its output in pieces, so the sink appends. It has no captures, which
    // lets it convert to the plain function pointer that stb expects; the vector comes in through
    // context.
    auto sink = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    // The bitmap is passed with 4 channels, and JPEG output ignores the alpha. On failure, pieces
    // already received are thrown away so that no partial file is returned.
    if (!stbi_write_jpg_to_func(sink, &bytes, bitmap.width(), bitmap.height(), 4, bitmap.data(), JPEG_QUALITY))
        bytes.clear();
    return bytes;
}

platform::Bitmap SkinMaker::sheet(const std::vector<Entry>& entries, int columns) {
    // The 48 pixels of a cell below pictureH hold the margin and the two label lines.
    const int cellW = 220, pictureH = 180, cellH = 228;
    columns = std::max(columns, 1);
    // Rounds up so that a part-filled last row gets its space: 10 entries in 9 columns make (10 +
    // 8) / 9 = 2 rows.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    Canvas labels(columns * cellW, rows * cellH);
    platform::Bitmap out(columns * cellW, rows * cellH, 0x20263AFF);
    const SkinFont& font = SkinFont::Default();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int cx = int(i % columns) * cellW, cy = int(i / columns) * cellH;
        // Checkerboard behind the picture, so transparency shows.
        for (int y = 0; y < pictureH; y += 10)
            for (int x = 0; x < cellW - 10; x += 10)
                out.fillRect({cx + 5 + x, cy + 5 + y, 10, 10}, ((x + y) / 10) % 2 ? 0x5A6073FF : 0x767C90FF);
        const platform::Bitmap& b = entries[i].bitmap;
        if (!b.empty()) {
            // The tighter side decides, and the limit of 1 keeps small pictures at their own size.
            // An 840 x 360 picture gets min(0.25, 0.5, 1) = 0.25, so it is drawn 210 x 90 and
            // centred with 45 pixels above it.
            const double k = std::min({double(cellW - 10) / b.width(), double(pictureH) / b.height(), 1.0});
            const double w = b.width() * k, h = b.height() * k;
            const double x = cx + 5 + (cellW - 10 - w) / 2, y = cy + 5 + (pictureH - h) / 2;
            out.draw(b, platform::Affine::scaling(k, k).then(platform::Affine::translation(x, y)),
                     platform::IntRect{cx + 5, cy + 5, cellW - 10, pictureH});
        }
        const GFX::Picture& p = entries[i].picture;
        // The size shown is the one the picture's entry asks for, not the bitmap's, so it is known
        // even for a missing picture.
        const std::string size = std::to_string(p.width) + " x " + std::to_string(p.height) + (b.empty() ? " MISSING" : "");
        labels.fill(font.centred(p.name, 17, {cx + cellW / 2.0, cy + pictureH + 19.0}), glm::dvec4(1));
        labels.fill(font.centred(size, 14, {cx + cellW / 2.0, cy + pictureH + 38.0}),
                    b.empty() ? glm::dvec4(1, 0.3, 0.3, 1) : glm::dvec4(0.75, 0.8, 0.9, 1));
    }
    // The labels were gathered on their own canvas, which is laid over the finished cells in one
    // go.
    out.draw(labels.toBitmap(), platform::Affine{}, std::nullopt, false);
    return out;
}

} // namespace quadrel::skin
