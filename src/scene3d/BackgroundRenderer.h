#pragma once
// The game view's renderer: bakes the layout's background pictures once into
// one 2048 x 1024 picture and draws it as a single clip-space quad that fills
// the view, behind the scene. The quad is drawn without depth test or depth
// writes, so the scene always lies in front of it. Where the bake maps texel
// for pixel onto the view (a view no larger than the bake) the device copies
// it onto the frame instead, the same pixels without a program per pixel. Nothing at all is drawn
// while the graphics context is lost. Layers that can make their pixels
// again let them go once baked, and the bake lets its own go once uploaded:
// it is baked again from the same layers for the next upload.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gfx/BitmapMaterial.h"
#include "gfx/Renderer.h"
#include "platform/Bitmap.h"
#include "platform/Signal.h"
#include "scene3d/Polygon.h"

namespace quadrel {

class IStageView;

class BackgroundRenderer : public gfx::Renderer {
public:
    using Images = std::vector<std::shared_ptr<platform::Bitmap>>;
    using Transforms = std::vector<platform::Affine>;
    using ClipRects = std::vector<std::optional<platform::IntRect>>;

    /// Size of the baked picture.
    static constexpr int BAKE_WIDTH = 2048;
    static constexpr int BAKE_HEIGHT = 1024;
    /// Seconds after an invalidation on a screen without frames until the bake.
    static constexpr double DELAYED_BAKE = 0.1;

    /// A renderer of the background of the stage that stage describes (not owned, may be null: the size of the
    /// last frame drawn then stands for the stage's).
    explicit BackgroundRenderer(const IStageView* stage);
    ~BackgroundRenderer() override;

    /// Takes the layer lists (held, not copied); bakes again only when a picture, transform or clip differs.
    void setBackground(std::shared_ptr<const Images> images, std::shared_ptr<const Transforms> transforms,
                       std::shared_ptr<const ClipRects> clipRects);
    /// Marks the bake stale; on the pause, loading and continue screens it bakes 0.1 seconds later.
    void invalidateBitmap();
    /// Marks the quad stale (and its program), dropping the quad; it is made again at the next draw.
    void invalidatePolygon();

    /// Draws one frame (nothing while the context reads "Disposed").
    void render(gfx::RenderContext& ctx, gfx::Node& scene) override;

    /// The baked picture (null before the first bake).
    const std::shared_ptr<platform::Bitmap>& bakedBitmap() const { return _bitmap; }
    /// The quad (null until built).
    const std::shared_ptr<Polygon>& quad() const { return _quad; }
    bool bitmapStale() const { return _bitmapStale; }
    bool quadStale() const { return _quadStale; }
    /// How often the layers were baked.
    int bakeCount() const { return _bakes; }

    /// The clip rectangle a layer's rectangle takes in the baked picture at scale.
    static std::optional<platform::IntRect> ScaledClip(const std::optional<platform::IntRect>& clip, double scale);
    /// The bake scale of a stage: min(1, 2048 / width, 1024 / height).
    static double BakeScale(double width, double height);

protected:
    void drawFirstStep(gfx::RenderContext& ctx) override;

private:
    // Fills into with black and draws the layers on it at scale.
    static void Paint(platform::Bitmap& into, const Images* images, const Transforms* transforms,
                      const ClipRects* clipRects, double scale);
    void bake();
    void buildQuad();
    void stageSize(double& w, double& h) const;
    void listen(gfx::GpuDevice& device);

    const IStageView* _stage;
    std::shared_ptr<const Images> _images;
    std::shared_ptr<const Transforms> _transforms;
    std::shared_ptr<const ClipRects> _clipRects;
    bool _bitmapStale = true, _quadStale = true;
    std::shared_ptr<platform::Bitmap> _bitmap;
    std::shared_ptr<gfx::BitmapMaterial> _material;
    std::shared_ptr<Polygon> _quad;
    int _bakes = 0;
    double _lastWidth = 0, _lastHeight = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::weak_ptr<gfx::GpuDevice::Link> _device;
    platform::Signal<>::Id _restoredId = 0;
};

} // namespace quadrel
