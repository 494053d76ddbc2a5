/*
 * Paints the layered background into one fixed-size bitmap and puts that on the frame as a
 * full-view quad or a straight texture copy. New layers only mark the bitmap stale; drawFirstStep,
 * or a delayed call on some screens, then runs bake and buildQuad. Those two call each other, and
 * the stale flag, cleared inside bake, is what ends the recursion. Both take their scale from
 * stageSize, so the painted area and the texture coordinates agree. A restored graphics context
 * drops the quad but keeps the bake.
 */
#include "scene3d/BackgroundRenderer.h"

#include <utility>

#include <algorithm>
#include <cmath>

#include "scene3d/IStageView.h"
#include "gfx/Texture.h"
#include "tween/Tween.h"

namespace quadrel {

namespace {
// Positions are already clip coordinates, so no camera matrix applies and the corners at -1 and 1
// span the whole view.
const char* const VERTEX = R"(layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
out vec2 vUV;
void main() {
    vUV = aUV;
    gl_Position = vec4(aPosition, 1.0);
}
)";
const char* const FRAGMENT = R"(in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV);
}
)";

// Pictures are compared by pointer, so one repainted in place counts as unchanged. A missing
// transform differs from a present one because Paint skips such a layer, while a missing clip
// entry equals an empty one. Entries beyond the last picture are not compared.
bool sameLayers(const BackgroundRenderer::Images& a, const BackgroundRenderer::Transforms& at,
                const BackgroundRenderer::ClipRects& ac, const BackgroundRenderer::Images& b,
                const BackgroundRenderer::Transforms& bt, const BackgroundRenderer::ClipRects& bc) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
        if ((i < at.size()) != (i < bt.size()) || (i < at.size() && !(at[i] == bt[i]))) return false;
        std::optional<platform::IntRect> ca = i < ac.size() ? ac[i] : std::nullopt;
        std::optional<platform::IntRect> cb = i < bc.size() ? bc[i] : std::nullopt;
        if (ca != cb) return false;
    }
    return true;
}

} // namespace

BackgroundRenderer::BackgroundRenderer(const IStageView* stage) : _stage(stage) {}

BackgroundRenderer::~BackgroundRenderer() {
    // The handler connected in listen holds a bare this, so it must go before the renderer does;
    // the weak link tells whether the device still exists to disconnect from.
    auto link = _device.lock();
    if (link && link->device && _restoredId) link->device->contextRestoredEvent.disconnect(_restoredId);
}

double BackgroundRenderer::BakeScale(double width, double height) {
    // The scale never enlarges: 1024 x 768 gives 1, while 2560 x 1440 gives min(0.8, 0.711) =
    // 0.711. A size of 0 divides to infinity, so 1 wins.
    return std::min({1.0, double(BAKE_WIDTH) / width, double(BAKE_HEIGHT) / height});
}

std::optional<platform::IntRect> BackgroundRenderer::ScaledClip(const std::optional<platform::IntRect>& clip,
                                                                double scale) {
    if (!clip || scale >= 1) return clip;
    // Rounds halves upward for either sign: at scale 0.5, 5 becomes 3 and -5 becomes -2.
    auto r = [scale](int v) { return int(std::floor(double(v) * scale + 0.5)); };
    return platform::IntRect{r(clip->x), r(clip->y), r(clip->width), r(clip->height)};
}

void BackgroundRenderer::setBackground(std::shared_ptr<const Images> images,
                                       std::shared_ptr<const Transforms> transforms,
                                       std::shared_ptr<const ClipRects> clipRects) {
    static const Images NO_IMAGES;
    static const Transforms NO_TRANSFORMS;
    static const ClipRects NO_CLIPS;
    // Compared before the members are overwritten below. A null picture list on either side counts
    // as a change.
    bool same = _images && images &&
                sameLayers(*_images, _transforms ? *_transforms : NO_TRANSFORMS, _clipRects ? *_clipRects : NO_CLIPS,
                           *images, transforms ? *transforms : NO_TRANSFORMS, clipRects ? *clipRects : NO_CLIPS);
    _images = std::move(images);
    _transforms = std::move(transforms);
    _clipRects = std::move(clipRects);
    if (!same) invalidateBitmap();
}

void BackgroundRenderer::invalidateBitmap() {
    _bitmapStale = true;
    const std::string screen = _stage ? _stage->currentScreen() : std::string();
    if (screen == "pause" || screen == "loading" || screen == "game-continue") {
        // The delayed call may outlive the renderer. _alive dies with it, so the lock fails and
        // this is not touched. After several invalidations the first bake clears the flag and the
        // later calls do nothing.
        std::weak_ptr<bool> alive = _alive;
        Tween::delayedCall(DELAYED_BAKE, [this, alive] {
            if (alive.lock() && _bitmapStale) bake();
        });
    }
}

void BackgroundRenderer::invalidatePolygon() {
    // The material survives with its program marked for rebuilding; only the quad is disposed, and
    // drawFirstStep builds it again.
    _quadStale = true;
    if (_material) _material->invalidateProgram();
    if (_quad) {
        _quad->dispose(true);
        _quad.reset();
    }
}

void BackgroundRenderer::stageSize(double& w, double& h) const {
    const IStageView* view = _stage;
    // Each dimension falls back to the last frame's on its own when the view is absent or reports
    // no positive size.
    w = view && view->stageWidth() > 0 ? view->stageWidth() : _lastWidth;
    h = view && view->stageHeight() > 0 ? view->stageHeight() : _lastHeight;
}

void BackgroundRenderer::Paint(platform::Bitmap& into, const Images* images, const Transforms* transforms,
                               const ClipRects* clipRects, double scale) {
    // The bitmap may be reused from an earlier bake, so the old picture has to be covered first.
    into.fillRect({0, 0, BAKE_WIDTH, BAKE_HEIGHT}, 0x000000FFu);
    const size_t layers = images ? images->size() : 0;
    for (size_t i = 0; i < layers; ++i) {
        const auto& picture = (*images)[i];
        // A layer without a transform or picture is skipped, and so is one whose clip has width 0.
        if (!transforms || i >= transforms->size() || !picture) continue;
        std::optional<platform::IntRect> clip = clipRects && i < clipRects->size() ? (*clipRects)[i] : std::nullopt;
        if (clip && clip->width == 0) continue;
        // The layer's own transform comes first and the bake scale second. Clips are in stage
        // coordinates, so they take the same scale.
        const platform::Affine m = (*transforms)[i].then(platform::Affine::scaling(scale, scale));
        into.draw(std::as_const(*picture), m, ScaledClip(clip, scale), true);
        // Baked: a layer that can make its pixels again lets them go.
        picture->releasePixels();
    }
}

void BackgroundRenderer::bake() {
    // Pixels let go are not made again only to be painted over: the bake starts on a fresh picture.
    if (!_bitmap || !_bitmap->holdsPixels())
        _bitmap = std::make_shared<platform::Bitmap>(BAKE_WIDTH, BAKE_HEIGHT, 0x000000FFu);
    double w, h;
    stageSize(w, h);
    const double scale = BakeScale(w, h);
    Paint(*_bitmap, _images.get(), _transforms.get(), _clipRects.get(), scale);
    // The bake is made again from the same layers when its texture is uploaded anew, so once on the GPU its
    // pixels are let go.
    _bitmap->setSource([images = _images, transforms = _transforms, clipRects = _clipRects, scale] {
        std::optional<platform::Bitmap> again(std::in_place, BAKE_WIDTH, BAKE_HEIGHT, 0x000000FFu);
        Paint(*again, images.get(), transforms.get(), clipRects.get(), scale);
        return again;
    });
    // Must be cleared before buildQuad below, which would otherwise bake again without end.
    _bitmapStale = false;
    ++_bakes;
    // A fresh bitmap has to reach the material, and the stage size may have changed the texture
    // coordinates.
    if (_quad) buildQuad();
}

void BackgroundRenderer::buildQuad() {
    if (_bitmapStale) bake();
    double w, h;
    stageSize(w, h);
    const double scale = BakeScale(w, h);
    // The share of the bitmap that the stage covers: 1024 x 768 at scale 1 gives u = 0.5 and v =
    // 0.75; 2560 x 1440 at 0.711 gives u = 0.889 and v = 1.
    const float u = float(w * scale / BAKE_WIDTH), v = float(h * scale / BAKE_HEIGHT);
    if (!_material) {
        _material = std::make_shared<gfx::BitmapMaterial>(_bitmap, true, false, false);
        _material->setProgramSources(std::make_pair(std::string(VERTEX), std::string(FRAGMENT)));
        // Behind everything: the background neither tests nor writes depth.
        _material->setDepthTest(false);
        _material->setDepthWrite(false);
        _material->setBothSides(true);
        _material->setBlending(false);
    }
    if (!_quad) {
        _quad = std::make_shared<Polygon>(
            _material, std::vector<glm::vec3>{{-1, -1, 0.9f}, {-1, 1, 0.99f}, {1, 1, 0.99f}, {1, -1, 0.99f}},
            std::vector<glm::vec2>{{0, v}, {0, 0}, {u, 0}, {u, v}});
    } else {
        // Corners run bottom left, top left, top right, bottom right, with v counted down from the
        // top. Only the components that depend on u or v are rewritten; the rest stay 0.
        std::optional<std::vector<glm::vec2>> uvs = _quad->getUVs();
        if (uvs && uvs->size() == 4) {
            (*uvs)[0].y = v;
            (*uvs)[2].x = u;
            (*uvs)[3] = {u, v};
        }
        _quad->setUVs(std::move(uvs));
    }
    _material->setPicture(_bitmap);
    _quadStale = false;
}

void BackgroundRenderer::listen(gfx::GpuDevice& device) {
    auto link = _device.lock();
    // Called every frame, so an already known device must not be connected a second time.
    if (link && link->device == &device) return;
    _device = device.link();
    _restoredId = device.contextRestoredEvent.connect([this] { invalidatePolygon(); });
}

void BackgroundRenderer::render(gfx::RenderContext& ctx, gfx::Node& scene) {
    if (ctx.device.driverInfo() == "Disposed") return;
    listen(ctx.device);
    // Stored before the base class draws, so that stageSize can fall back on this frame's size.
    _lastWidth = ctx.width;
    _lastHeight = ctx.height;
    gfx::Renderer::render(ctx, scene);
}

void BackgroundRenderer::drawFirstStep(gfx::RenderContext& ctx) {
    if (!_images) return;
    // The bake comes first because it refreshes an existing quad itself; the next line covers a
    // quad that is missing or stale.
    if (_bitmapStale) bake();
    if (_quadStale || !_quad) buildQuad();
    if (!_quad) return;
    // Where the bake maps texel for pixel (a stage no larger than the bake, filling the frame) it is copied:
    // the same pixels as the quad, without running a program over every pixel of the view.
    double w, h;
    stageSize(w, h);
    // A 1600 x 900 stage in an equal frame is copied; 1920 x 1080 scales by 0.948 and needs the
    // quad. Without a texture handle, or when the copy reports failure, the quad is drawn as well.
    if (BakeScale(w, h) == 1 && w == double(ctx.width) && h == double(ctx.height)) {
        const gfx::GpuHandle texture = _material->texture()->handle(ctx.device);
        if (texture && ctx.device.copyTextureToFrame(texture, int(w), int(h))) return;
    }
    drawSingle(ctx, *_quad);
}

} // namespace quadrel
