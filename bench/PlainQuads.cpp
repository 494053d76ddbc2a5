/*
 * Turns the draw items of a UI tree into clip-space triangles and draws them in one call with its
 * own small program and texture. The constructor makes the GL objects and fills the buffer through
 * setQuads; draw then repeats whatever the last setQuads left there. Both change GL state
 * directly, so each ends by telling the device to forget what it cached. A current GL context is
 * needed throughout, destruction included.
 */
#include "PlainQuads.h"

#include <string>
#include <utility>

#include "gfx/GlDevice.h"
#include "platform/Bitmap.h"
#include "ui/DrawListBuilder.h"

namespace bench {

PlainQuads::PlainQuads(const ui::Node& root, int width, int height, gfx::GlDevice& device)
    : _device(device), _width(width), _height(height) {
    // Takes whatever vertex array is bound at this moment as the device's own, so the device must
    // have bound it before this object is made.
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &_deviceVao);
    // The ES header adds a default float precision, which ES fragment shaders lack and would not
    // compile without.
    const std::string pre =
        epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
    const std::string vs = pre + "layout(location = 0) in vec4 a; out vec2 uv; void main() { uv = a.zw; "
                                 "gl_Position = vec4(a.xy, 0.0, 1.0); }";
    const std::string fs = pre + "in vec2 uv; uniform sampler2D t; out vec4 c; void main() { c = texture(t, uv); }";
    _program = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint sh = glCreateShader(type);
        const char* text = src.c_str();
        glShaderSource(sh, 1, &text, nullptr);
        glCompileShader(sh);
        glAttachShader(_program, sh);
        // Only marks the shader for deletion: it is attached, so it lives on until the program is
        // deleted.
        glDeleteShader(sh);
    }
    glLinkProgram(_program);
    GLint linked = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    // Compile results are not queried separately, since a shader that failed to compile makes the
    // link fail too.
    _ok = linked != 0;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array records this buffer along with the layout, so setQuads can refill the
    // buffer later without setting the attribute again.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    const platform::Bitmap picture(96, 96, 0x80FF40C0);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 96, 96, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    // The default minifying filter expects mipmaps; with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindVertexArray(GLuint(_deviceVao));
    setQuads(root);
}

PlainQuads::~PlainQuads() {
    glDeleteProgram(_program);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
    glDeleteTextures(1, &_texture);
}

void PlainQuads::setQuads(const ui::Node& root) {
    std::vector<ui::DrawItem> items;
    ui::DrawListBuilder::Build(root, _width, _height, items);
    _data.clear();
    const double w = _width, h = _height;
    for (const ui::DrawItem& it : items) {
        const ui::Box& b = it.bounds;
        // Maps pixels to -1..1: on a 1280-wide view x = 320 gives 320 / 1280 * 2 - 1 = -0.5. The
        // vertical axis is flipped, so y = 0 becomes 1, the top.
        const float l = float(b.x / w * 2 - 1), r = float(b.right() / w * 2 - 1);
        const float t = float(1 - b.y / h * 2), bt = float(1 - b.bottom() / h * 2);
        // Two triangles: top-left, top-right, bottom-right and top-left, bottom-right, bottom-left.
        for (float v : {l, t, 0.f, 0.f, r, t, 1.f, 0.f, r, bt, 1.f, 1.f}) _data.push_back(v);
        for (float v : {l, t, 0.f, 0.f, r, bt, 1.f, 1.f, l, bt, 0.f, 1.f}) _data.push_back(v);
    }
    // Four floats make a vertex and each item adds 24 floats, hence six vertices. With no items
    // the count is 0 and draw covers nothing.
    _vertices = GLsizei(_data.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_data.size() * sizeof(float)), _data.data(), GL_STATIC_DRAW);
    _device.forgetState();
}

void PlainQuads::draw() {
    glBindVertexArray(_vao);
    glUseProgram(_program);
    // The sampler uniform is never set and so stays at 0, which is this unit.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without the depth test, later quads blend over earlier ones in list order.
    glDisable(GL_DEPTH_TEST);
    glDrawArrays(GL_TRIANGLES, 0, _vertices);
    glBindVertexArray(GLuint(_deviceVao));
    _device.forgetState(); // the loop changed GL state behind the device's back
}

} // namespace bench
