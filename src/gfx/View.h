#pragma once
// The 3D view: a scene, a camera, a renderer and a device, sized in pixels.
// It projects world points to view pixels and unprojects view pixels to world
// points on the pointer ray, renders frames (nothing while the context is
// lost) and reads frames back.
#include <memory>
#include <optional>

#include "gfx/Camera.h"
#include "gfx/GpuDevice.h"
#include "gfx/Node.h"
#include "gfx/ProgramCache.h"
#include "gfx/Renderer.h"

namespace gfx {

class View {
public:
    /// A view drawing with device (which must outlive the view) and renderer (null: the default one).
    explicit View(GpuDevice& device, std::shared_ptr<Renderer> renderer = nullptr);

    GpuDevice& device() { return _device; }
    /// The root of the scene.
    Node& scene() { return *_scene; }
    const std::shared_ptr<Node>& sceneRoot() const { return _scene; }
    Camera& camera() { return *_camera; }
    const Camera& camera() const { return *_camera; }
    Renderer& renderer() { return *_renderer; }
    /// Replaces the renderer (null restores the default one).
    void setRenderer(std::shared_ptr<Renderer> renderer);
    ProgramCache& programs() { return _programs; }

    int width() const { return _width; }
    int height() const { return _height; }
    /// Sizes the view in pixels (at least 1 each) and sets the lens's aspect ratio to width / height.
    void setSize(int width, int height);
    /// The colour behind the scene, 0xRRGGBB (white by default).
    uint32_t backgroundColor() const { return _background; }
    void setBackgroundColor(uint32_t rgb) { _background = rgb & 0xFFFFFF; }

    /// A world point in view pixels (x right, y down from the top-left corner) and, in z, its view depth.
    glm::vec3 project(const glm::vec3& world) const;
    /// The world point on the ray through the view pixel (x, y) at view depth (1 by default).
    glm::vec3 unproject(float x, float y, float depth = 1.0f) const;

    /// Draws one frame; false (and nothing drawn) while the context is lost.
    bool render();
    /// Draws an empty frame: only the clear colour; false (and nothing drawn) while the context is lost.
    bool renderEmpty();
    /// The last drawn frame, top row first; nothing while lost.
    std::optional<platform::Bitmap> readPixels();

private:
    GpuDevice& _device;
    std::shared_ptr<Node> _scene;
    std::shared_ptr<Camera> _camera;
    std::shared_ptr<Renderer> _renderer;
    ProgramCache _programs;
    int _width = 1, _height = 1;
    uint32_t _background = 0xFFFFFF;
};

} // namespace gfx
