/*
 * Works out how many columns and rows a flat picture is cut into for a wanted pad count, and fills
 * the mesh of the cut rectangle. The disc is left to DiscCutter. Cuts travel as one number,
 * columns in the high 16 bits and rows in the low 16.
 */
#include "pads/PadGenerated2DDesc.h"

#include "pads/DiscCutter.h"

#include <algorithm>
#include <cmath>

namespace quadrel {

namespace {

constexpr double kLongSide = 60;
// Sets front and back 0.0001 apart, so the two faces don't lie in one plane.
constexpr double kHalfThickness = 0.00005;
constexpr uint32_t kMaxCutSide = 0xFFFF;  // a cut side has 16 bits

// Rounds half up and clamps to 1..65535: 2.5 becomes 3 and 0.4 becomes 1, so a cut never has an
// empty side.
uint32_t cutSide(double v) {
    const double rounded = std::floor(v + 0.5);
    if (!(rounded >= 1)) return 1;  // also NaN
    return rounded >= kMaxCutSide ? kMaxCutSide : uint32_t(rounded);
}

} // namespace

double PadGenerated2DDesc::usableAspectRatio(double aspectRatio) {
    return std::isfinite(aspectRatio) && aspectRatio > 0 ? aspectRatio : 1.0;
}

uint32_t PadGenerated2DDesc::cutFor(uint32_t target, double aspectRatio) {
    const double a = usableAspectRatio(aspectRatio);
    const double y = std::sqrt(double(target) / a);
    const double x = y * a;
    return (cutSide(x) << 16) | cutSide(y);
}

std::array<uint32_t, 5> PadGenerated2DDesc::possiblePadsFor(double aspectRatio) {
    std::array<uint32_t, 5> pads{};
    for (size_t i = 0; i < TARGET_PADS.size(); ++i) {
        const uint32_t cut = cutFor(TARGET_PADS[i], aspectRatio);
        // The real count after rounding, 96 in the case of 12 by 8, which can differ from the
        // target.
        pads[i] = (cut >> 16) * (cut & 0xFFFF);
    }
    return pads;
}

// The longer side measures 60: ratio 1.5 gives 60 by 40, ratio 0.5 gives 30 by 60. Both nx and ny
// must be at least 1, since they are divisors.
void PadGenerated2DDesc::CreateTxtRect(MeshData& meshData, uint32_t nx, uint32_t ny, double aspectRatio) {
    const double a = usableAspectRatio(aspectRatio);
    const double w = kLongSide * std::min(1.0, a);
    const double h = kLongSide / std::max(1.0, a);
    meshData.partition[0] = nx;
    meshData.partition[1] = ny;
    meshData.partition[2] = 1;
    const uint32_t row = nx + 1;
    const uint32_t layer = row * (ny + 1);
    meshData.setVerts(4 * layer);

    // Layers 0 and 2 lie in front, 1 and 3 behind; 0 and 1 face -z, 2 and 3 face +z.
    // Only layer 0 (front face) and layer 3 (back face, u mirrored) are used.
    auto& v = *meshData.vertices;
    auto& n = *meshData.normals;
    auto& uv = *meshData.uvs;
    size_t k = 0;
    // The running k makes the vertex number l * layer + j * row + i; the index formulas below
    // depend on this loop order.
    for (int l = 0; l < 4; ++l) {
        const double z = (l == 0 || l == 2) ? -kHalfThickness : kHalfThickness;
        const double nz = l < 2 ? -1.0 : 1.0;
        const bool mirrored = l == 1 || l == 3;
        for (uint32_t j = 0; j <= ny; ++j) {
            for (uint32_t i = 0; i <= nx; ++i, ++k) {
                v[3 * k] = i * w / nx - w / 2;
                v[3 * k + 1] = j * h / ny - h / 2;
                v[3 * k + 2] = z;
                n[3 * k] = 0;
                n[3 * k + 1] = 0;
                n[3 * k + 2] = nz;
                uv[2 * k] = double(mirrored ? nx - i : i) / nx;
                uv[2 * k + 1] = 1 - double(j) / ny;
            }
        }
    }

    const uint32_t back = 3 * layer;
    for (uint32_t x = 0; x < nx; ++x) {
        for (uint32_t y = 0; y < ny; ++y) {
            // Cells count up along y first, vertices along x first. With nx 4 and ny 3, cell (2,
            // 1) is 7 with neighbours 4, 10, 6 and 8, and its p00 is vertex 7.
            const uint32_t cell = x * ny + y;
            const uint32_t p00 = y * row + x, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
            meshData.padFacesSurfaces[cell] = std::make_shared<MeshData::CodeList>(MeshData::CodeList{
                MeshData::FACE_FRONT,
                MeshData::FACE_BACK,
                x > 0 ? FaceGroupCode(cell - ny) : MeshData::FACE_LOW_X,
                x + 1 < nx ? FaceGroupCode(cell + ny) : MeshData::FACE_HIGH_X,
                y > 0 ? FaceGroupCode(cell - 1) : MeshData::FACE_LOW_Y,
                y + 1 < ny ? FaceGroupCode(cell + 1) : MeshData::FACE_HIGH_Y,
            });
            // Slots follow the order of the surface codes above. The flat pad has no side
            // triangles, so slots 2 to 5 stay unset. The back winds the opposite way to the front,
            // matching its +z normal.
            auto lists = std::make_shared<MeshData::IndexLists>(6);
            (*lists)[0] = std::make_shared<MeshData::IndexList>(MeshData::IndexList{p00, p01, p10, p10, p01, p11});
            (*lists)[1] = std::make_shared<MeshData::IndexList>(
                MeshData::IndexList{back + p10, back + p11, back + p00, back + p00, back + p11, back + p01});
            meshData.padFacesIndices[cell] = std::move(lists);
            meshData.addLineSegment(cell, p00, p10);
            meshData.addLineSegment(cell, p10, p11);
            meshData.addLineSegment(cell, p11, p01);
            meshData.addLineSegment(cell, p01, p00);
        }
    }
}

void PadGenerated2DDesc::CreateTxtCircle(MeshData& meshData, uint32_t nx, double thickness) {
    DiscCutter(meshData, nx, thickness).cut();
}

} // namespace quadrel
