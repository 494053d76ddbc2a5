/*
 * Builds one material per picture plus a grey one and, when the game asks for it, a pulsing fill
 * copy of each, then finds them again by position in a single list. The lookups derive their
 * indices from the number of prepared pictures, n, so the order in which build appends is a
 * contract with them. build expects empty lists, since it appends and then reads entries by
 * picture number, and it must come before faceMaterial, which reads entry n unchecked. The later
 * setters change the materials and clipping methods in place, so the list keeps its order.
 */
#include "figure/FigureMaterialList.h"

#include <algorithm>
#include <string>

#include "figure/IFigureView.h"
#include "figure/IRunningGame.h"
#include "core/PadFlags.h"
#include "core/TraceSink.h"
#include "figure/FigureConstants.h"
#include "scene3d/OpaqueBitmapMaterial.h"
#include "scene3d/OpaqueColorMaterial.h"
#include "tween/Sine.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {

bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Rounds up to a power of two first and halves afterwards: 600 gives 1024, while 5000 climbs to
// 8192 and comes back to 2048.
int preparedSide(int side) {
    int p = 1;
    while (p < side) p <<= 1;
    while (p > FigureConstants::MAX_PICTURE_SIDE) p >>= 1;
    return p;
}

} // namespace

// Each side is prepared on its own, so the proportions may change: 600 × 500 is stretched to 1024
// × 512. A null or empty picture comes back as it is.
std::shared_ptr<platform::Bitmap> FigureMaterialList::PreparePicture(const std::shared_ptr<platform::Bitmap>& picture) {
    if (!picture || picture->empty()) return picture;
    const int w = picture->width(), h = picture->height();
    const int nw = preparedSide(w), nh = preparedSide(h);
    if (isPowerOfTwo(w) && isPowerOfTwo(h) && nw == w && nh == h) return picture;
    auto out = std::make_shared<platform::Bitmap>(nw, nh, 0u);
    out->draw(*picture, platform::Affine::scaling(double(nw) / w, double(nh) / h), std::nullopt, true);
    return out;
}

void FigureMaterialList::build(const Bitmaps& bitmaps, const IRunningGame& game, const IFigureView& view) {
    const bool fill = game.gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS;
    const auto lights = game.flatObject() ? std::vector<std::shared_ptr<gfx::DirectionalLight>>{} : view.getLights();
    const std::vector<ClipPlane>& planes = view.clipPlanes();
    auto setUp = [&](const std::shared_ptr<gfx::SurfaceMaterial>& m) {
        m->setLights(lights);
        _materials.push_back(m);
    };
    std::vector<std::shared_ptr<OpaqueBitmapMaterial>> pictureMaterials;
    for (size_t b = 0; b < bitmaps.size(); ++b) {
        // Compares neighbours only, by pointer: in A, A, B, A the second A reuses the first one's
        // result, while the last goes through PreparePicture again.
        if (b > 0 && bitmaps[b] == bitmaps[b - 1]) _bitmaps.push_back(_bitmaps.back());
        else _bitmaps.push_back(PreparePicture(bitmaps[b]));
        auto m = std::make_shared<OpaqueBitmapMaterial>(_bitmaps.back(), true, true, true);
        // A run of equal pictures shares the texture of the material before it.
        if (b > 0 && _bitmaps[b] == _bitmaps[b - 1]) m->setTexture(pictureMaterials.back()->texture());
        auto method = std::make_shared<ClippingMethod>(planes);
        m->addStep(method);
        _clippingMethods.push_back(method);
        pictureMaterials.push_back(m);
        setUp(m);
    }
    auto shared = std::make_shared<ClippingMethod>(planes);
    _clippingMethods.push_back(shared);
    auto grey = std::make_shared<OpaqueColorMaterial>(FigureConstants::DefaultColor);
    grey->addStep(shared);
    setUp(grey);
    if (!fill) return;
    // These colour parts hold until setInvisibleMaterialTextureAlpha replaces them.
    const gfx::ColorTransform tint{0.5f, 0.5f, 0.5f, 1.0f, 71.0f, 108.0f, 124.0f, 0.0f};
    auto pulse = [](const std::shared_ptr<ITweenTarget>& target) {
        Tween::to(target, 1.0, TweenProperties()
                                   .set("alpha", 0.0)
                                   .set("yoyo", true)
                                   .set("repeat", 1000000)
                                   .set("ease", EaseFunction(&Sine::easeInOut)));
    };
    // Keeping the order of the pictures puts fill b at n + 1 + b, with the grey fill after them at
    // 2n + 1; getInvisibleMaterial counts on that.
    for (size_t b = 0; b < bitmaps.size(); ++b) {
        auto m = std::make_shared<OpaqueBitmapMaterial>(_bitmaps[b], true, true, true);
        m->setTexture(pictureMaterials[b]->texture());
        m->setColorTransform(tint);
        m->addStep(shared);
        setUp(m);
        pulse(m);
    }
    auto fillGrey = std::make_shared<OpaqueColorMaterial>(FigureConstants::DefaultColor);
    fillGrey->setColorTransform(tint);
    fillGrey->addStep(shared);
    setUp(fillGrey);
    pulse(fillGrey);
}

// With three pictures and names, code -1000 gives picture 0, -998 gives picture 2, and -997 or 0
// gives grey. The sum is taken in 64 bits so that a code near the top of the 32-bit range cannot
// overflow.
std::shared_ptr<gfx::SurfaceMaterial> FigureMaterialList::faceMaterial(int32_t code, size_t surfaceNames) const {
    const size_t n = _bitmaps.size();
    const size_t pictureCodes = std::min(surfaceNames, n);
    const int64_t k = int64_t(code) + 1000;
    return k >= 0 && size_t(k) < pictureCodes ? _materials[size_t(k)] : _materials[n];
}

// The fills are the last n + 1 entries, so for n = 3 and 8 materials entry 1 maps to 8 - 3 - 1 + 1
// = 5. Without fills the list has n + 1 entries, the offset is 0 and a material maps to itself.
std::shared_ptr<gfx::SurfaceMaterial> FigureMaterialList::getInvisibleMaterial(
    const std::shared_ptr<gfx::Material>& defMaterial) const {
    const size_t n = _bitmaps.size(), len = _materials.size();
    for (size_t i = 0; i < len && i <= n; ++i)
        if (_materials[i] == defMaterial) return _materials[len - n - 1 + i];
    TraceSink::Write("error: materials - " + std::to_string(len) + ", bitmaps - " + std::to_string(n));
    return len ? _materials.back() : nullptr;
}

// The given alpha is first scaled by the destination colour's own alpha byte, so 0.5 with a byte
// of 51 becomes 0.1: a tenth of the picture plus nine tenths of the destination colour.
void FigureMaterialList::setInvisibleMaterialTextureAlpha(double alpha, const IRunningGame* game) {
    if (!game || !(game->gameFlags() & PadFlags::FLAG_FILL_EMPTY_PADS)) return;
    const uint32_t argb = game->destPadColor();
    alpha = alpha * double((argb >> 24) & 0xFF) / 255.0;
    const double r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    const size_t n = _bitmaps.size();
    for (size_t i = n + 1; i < _materials.size(); ++i) {
        // Starting from the present transform keeps its alpha parts; only the colour parts are
        // replaced.
        gfx::ColorTransform ct = _materials[i]->colorTransform();
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = float(alpha);
        ct.redOffset = float((1 - alpha) * r);
        ct.greenOffset = float((1 - alpha) * g);
        ct.blueOffset = float((1 - alpha) * b);
        _materials[i]->setColorTransform(ct);
    }
}

void FigureMaterialList::setClipPlanes(const std::vector<ClipPlane>& planes) {
    for (auto& method : _clippingMethods) method->setClipPlanes(planes);
}

void FigureMaterialList::invalidatePrograms() {
    for (auto& m : _materials) m->invalidateProgram();
}

void FigureMaterialList::dispose() {
    for (auto& m : _materials) m->dispose();
}

} // namespace quadrel
