/*
 * Ties a device, a scene, a camera and a renderer into frames, and converts between world points
 * and view pixels. Both render paths refuse a lost context, fill a fresh RenderContext from the
 * view's size and colour, set the viewport and hand over to a renderer. setSize() feeds the size
 * used by the conversions, the viewport and readPixels(), so after a resize it has to come before
 * them.
 */
#include "gfx/View.h"

#include <algorithm>

#include "gfx/RenderContext.h"

namespace gfx {

View::View(GpuDevice& device, std::shared_ptr<Renderer> renderer)
    : _device(device), _scene(std::make_shared<Node>()), _camera(std::make_shared<Camera>()) {
    setRenderer(std::move(renderer));
    _scene->addChild(_camera);
}

void View::setRenderer(std::shared_ptr<Renderer> renderer) {
    _renderer = renderer ? std::move(renderer) : std::make_shared<Renderer>();
}

void View::setSize(int width, int height) {
    // At least 1, since the aspect ratio and unproject() divide by these.
    _width = std::max(1, width);
    _height = std::max(1, height);
    _camera->lens().setAspectRatio(float(_width) / float(_height));
}

glm::vec3 View::project(const glm::vec3& world) const {
    glm::vec4 v = _camera->viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = _camera->lens().projectionMatrix() * v;
    // A point with w = 0 has no finite pixel; the tiny divisor gives a huge coordinate instead of
    // a division by zero.
    float w = clip.w != 0 ? clip.w : 1e-20f;
    float x = (clip.x / w + 1.0f) * 0.5f * float(_width);
    float y = (1.0f - clip.y / w) * 0.5f * float(_height);
    return {x, y, v.z};
}

glm::vec3 View::unproject(float x, float y, float depth) const {
    // Inverts the pixel mapping of project(): in a view 800 wide, x = 600 gives nx = 0.5, which
    // project() turns back into 1.5 * 0.5 * 800 = 600.
    float nx = x / float(_width) * 2.0f - 1.0f;
    float ny = 1.0f - y / float(_height) * 2.0f;
    // A perspective projection scales view x and y by p[0][0] and p[1][1] and divides by depth.
    const glm::mat4& p = _camera->lens().projectionMatrix();
    glm::vec4 v(nx * depth / p[0][0], ny * depth / p[1][1], depth, 1.0f);
    return glm::vec3(_camera->sceneTransform() * glm::vec4(glm::vec3(v), 1.0f));
}

bool View::render() {
    if (_device.contextLost()) return false;
    RenderContext ctx{_device, _programs, *_camera};
    ctx.view = _camera->viewMatrix();
    ctx.projection = _camera->lens().projectionMatrix();
    ctx.viewProjection = ctx.projection * ctx.view;
    ctx.cameraPosition = _camera->scenePosition();
    ctx.width = _width;
    ctx.height = _height;
    // 0xFF8000 becomes about (1, 0.502, 0, 1).
    ctx.clearColor = glm::vec4(float((_background >> 16) & 0xFF), float((_background >> 8) & 0xFF),
                               float(_background & 0xFF), 255.0f) / 255.0f;
    _device.setViewport(_width, _height);
    _renderer->render(ctx, *_scene);
    return true;
}

bool View::renderEmpty() {
    if (_device.contextLost()) return false;
    RenderContext ctx{_device, _programs, *_camera};
    // The matrices keep their defaults here, as an empty scene has nothing to transform.
    ctx.width = _width;
    ctx.height = _height;
    ctx.clearColor = glm::vec4(float((_background >> 16) & 0xFF), float((_background >> 8) & 0xFF),
                               float(_background & 0xFF), 255.0f) / 255.0f;
    _device.setViewport(_width, _height);
    Renderer plain;  // the default renderer over an empty scene: only the clear
    Node empty;
    plain.render(ctx, empty);
    return true;
}

std::optional<platform::Bitmap> View::readPixels() {
    if (_device.contextLost()) return std::nullopt;
    return _device.readPixels(_width, _height);
}

} // namespace gfx
