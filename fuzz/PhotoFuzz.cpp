// The player's photo: any file bytes decode and fit, or are refused; a fitted
// picture is cut by both cutters at the piece counts the first byte picks.
#include "FuzzWorld.h"
#include "content/MeshData.h"
#include "descriptors/PadGenerated2DDesc.h"
#include "platform/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    if (size < 2) return 0;
    const uint8_t pick = data[0], thickness = data[1];
    auto decoded = platform::Bitmap::decode({data + 2, size - 2});
    if (!decoded) return 0;
    auto picture = quadrel::PadGenerated2DDesc::FitPhoto(std::make_shared<platform::Bitmap>(std::move(*decoded)));
    if (!picture || picture->empty()) return 0;
    const double aspect = quadrel::PadGenerated2DDesc::usableAspectRatio(double(picture->width()) / picture->height());
    const auto counts = quadrel::PadGenerated2DDesc::possiblePadsFor(aspect);
    const uint32_t cut = quadrel::PadGenerated2DDesc::cutFor(counts[pick % counts.size()], aspect);
    quadrel::MeshData rect;
    quadrel::PadGenerated2DDesc::CreateTxtRect(rect, cut >> 16, cut & 0xFFFF, aspect);
    quadrel::MeshData disc;
    quadrel::PadGenerated2DDesc::CreateTxtCircle(disc, 2 + pick % 9, thickness / 64.0);
    return 0;
}
