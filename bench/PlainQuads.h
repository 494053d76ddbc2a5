#pragma once
// The floor that rasterising sets for a UI frame: the stage rectangles of the
// frame's items (DrawListBuilder), as many quads in one draw of the simplest
// textured program over one small texture, blended as the UI renderer blends.
// Plain GL beside the device, whose cached state it tells to forget.
#include <vector>

#include <epoxy/gl.h>

namespace gfx {
class GlDevice;
}
namespace ui {
class Node;
}

namespace bench {

class PlainQuads {
public:
    /// The program, the texture and the quads of root's frame on a view of width x height pixels.
    PlainQuads(const ui::Node& root, int width, int height, gfx::GlDevice& device);
    ~PlainQuads();
    PlainQuads(const PlainQuads&) = delete;
    PlainQuads& operator=(const PlainQuads&) = delete;

    /// Whether the program was built.
    bool ok() const { return _ok; }
    /// Takes the quads of root's frame now (outside the timed part).
    void setQuads(const ui::Node& root);
    /// Draws the quads in one draw over the current target.
    void draw();
    /// How many quads a draw covers.
    size_t quads() const { return size_t(_vertices / 6); }

private:
    gfx::GlDevice& _device;
    int _width, _height;
    GLuint _program = 0, _vao = 0, _vbo = 0, _texture = 0;
    GLint _deviceVao = 0; // the device's own vertex array, bound again after each draw
    GLsizei _vertices = 0;
    bool _ok = false;
    std::vector<float> _data;
};

} // namespace bench
