/*
 * Turns the scene layer's device calls into OpenGL calls and sends most render state only when it
 * differs from what was sent last. Objects made here are recorded in _buffers, _textures or
 * _programs; updates and deletes act only on names found there, so an unknown or already deleted
 * handle has no effect. setupContext runs once per context: it binds the single vertex array that
 * later stream and index bindings land in, then marks the cached state unknown. Program, streams,
 * textures and state must be set before drawTriangles, which draws with whatever is current. While
 * the context is lost, drawing and resource calls skip GL.
 */
#include "gfx/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "platform/Log.h"

namespace gfx {

namespace {
GLenum factor(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

GLenum target(HandleKind kind) { return kind == HandleKind::IndexBuffer ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER; }

// Returns 0 on failure with the shader object already deleted, so the caller cleans up only
// non-zero results. The error text is appended to log behind a stage prefix, and cut to fit the
// 2048-byte buffer.
GLuint compile(GLenum type, const std::string& source, std::string* log) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetShaderInfoLog(s, sizeof buf - 1, nullptr, buf);
        if (log) *log += (type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buf);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

void uploadTexture(const platform::Bitmap& picture, bool mipmaps) {
    // Picture rows follow each other without padding, so GL must not assume aligned row starts.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width(), picture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}
} // namespace

// The dialect is asked of the current context once and kept when a new context comes.
GlDevice::GlDevice() : _dialect(epoxy_is_desktop_gl() ? ShaderDialect::Glsl330Core : ShaderDialect::GlslEs300) {
    setupContext();
}

GlDevice::~GlDevice() {
    // After a loss the names belong to a context that is gone, so there is nothing to delete.
    if (!contextLost()) dropAllObjects();
}

void GlDevice::setupContext() {
    glGenVertexArrays(1, &_vao);
    // The vertex array must be bound before resetStateCache, whose glDisableVertexAttribArray
    // calls act on the bound one; a core profile has no usable default.
    glBindVertexArray(_vao);
    // GL's own default is counter-clockwise; the scene's front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    resetStateCache();
}

std::string GlDevice::describeDriver() const {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

void GlDevice::dropAllObjects() {
    for (const auto& [b, bytes] : _buffers) glDeleteBuffers(1, &b);
    for (GpuHandle t : _textures) glDeleteTextures(1, &t);
    for (GpuHandle p : _programs) glDeleteProgram(p);
    _buffers.clear();
    _textures.clear();
    _programs.clear();
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_copyFramebuffer) glDeleteFramebuffers(1, &_copyFramebuffer);
    _vao = 0;
    _copyFramebuffer = 0;
}

// Clears the records without deleting: the old names mean nothing in the new context, which may
// hand out the same numbers again. _vao needs no clearing because setupContext overwrites it.
void GlDevice::onContextRestored() {
    _buffers.clear();
    _textures.clear();
    _programs.clear();
    _copyFramebuffer = 0;
    setupContext();
}

void GlDevice::resetStateCache() {
    _program = 0;
    _elementBuffer = 0;
    _streamOn.fill(false);
    // -1 equals neither 0, 1 nor a CullMode value, so the next setter call always reaches GL,
    // whatever state GL is really in.
    _blend = _depthTest = _depthWrite = _cull = -1;
    _factorsValid = false;
    for (GLuint i = 0; i < MAX_STREAMS; ++i) glDisableVertexAttribArray(i);
}

GpuHandle GlDevice::createBuffer(HandleKind kind, const void* data, size_t bytes) {
    if (contextLost()) return 0;
    GLuint b = 0;
    glGenBuffers(1, &b);
    if (b == 0) return 0;
    GLenum t = target(kind);
    glBindBuffer(t, b);
    glBufferData(t, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
    // Binding an index buffer changes the vertex array's own index binding, so the cache must
    // follow or drawTriangles would draw with the wrong indices. Vertex buffers need no such note,
    // as setVertexStreams binds its buffer before each pointer call.
    if (t == GL_ELEMENT_ARRAY_BUFFER) _elementBuffer = b;
    _buffers[b] = bytes;
    return b;
}

void GlDevice::updateBuffer(HandleKind kind, GpuHandle buffer, const void* data, size_t bytes) {
    const auto it = _buffers.find(buffer);
    if (contextLost() || it == _buffers.end()) return;
    GLenum t = target(kind);
    glBindBuffer(t, buffer);
    // Into the storage there when the bytes fit: new storage for every change would leave the driver
    // allocating (and a software one holding) a buffer per frame for a buffer rewritten each frame.
    if (bytes <= it->second) {
        // With 1200 bytes of storage, an 800-byte update overwrites the first 800 and leaves the
        // rest stale; the recorded size stays 1200, so a later 1200-byte update still fits.
        if (bytes > 0) glBufferSubData(t, 0, GLsizeiptr(bytes), data);
    } else {
        // The buffer keeps its name when its storage grows, so handles held by callers and cached
        // streams stay valid.
        glBufferData(t, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
        it->second = bytes;
    }
    if (t == GL_ELEMENT_ARRAY_BUFFER) _elementBuffer = buffer;
}

GpuHandle GlDevice::createTexture(const platform::Bitmap& picture, bool mipmaps) {
    if (contextLost() || picture.empty()) return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    if (t == 0) return 0;
    // This binds on whichever unit is active and replaces the texture there; bindTexture keeps no
    // cache, so it binds again on every call.
    glBindTexture(GL_TEXTURE_2D, t);
    uploadTexture(picture, mipmaps);
    _textures.insert(t);
    return t;
}

void GlDevice::updateTexture(GpuHandle texture, const platform::Bitmap& picture, bool mipmaps) {
    if (contextLost() || picture.empty() || !_textures.count(texture)) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadTexture(picture, mipmaps);
}

void GlDevice::updateTextureRegion(GpuHandle texture, const platform::Bitmap& picture,
                                   const platform::IntRect& region) {
    if (contextLost() || picture.empty() || !_textures.count(texture)) return;
    // Clips the region to the picture. With x = -4 and width 10 on a picture 100 wide, x becomes 0
    // and w = min(6, 100) - 0 = 6; a region wholly outside gives w or h of 0 or less.
    const int x = std::max(0, region.x), y = std::max(0, region.y);
    const int w = std::min(region.x + region.width, picture.width()) - x;
    const int h = std::min(region.y + region.height, picture.height()) - y;
    if (w <= 0 || h <= 0) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Makes GL step a full picture row between the region's shorter rows. It must go back to 0
    // afterwards, or uploadTexture would read other pictures with this row length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, picture.width());
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture.data() + (size_t(y) * size_t(picture.width()) + size_t(x)) * 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GpuHandle GlDevice::createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                  std::string* log) {
    if (contextLost()) return 0;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    // The fragment stage is compiled only after the vertex stage succeeded, so log gets the errors
    // of one stage at a time.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048] = {};
        glGetProgramInfoLog(p, sizeof buf - 1, nullptr, buf);
        if (log) *log += "link: " + std::string(buf);
        glDeleteProgram(p);
        return 0;
    }
    _programs.insert(p);
    return p;
}

void GlDevice::deleteHandle(HandleKind kind, GpuHandle handle) {
    if (contextLost()) return;
    switch (kind) {
    case HandleKind::VertexBuffer:
    case HandleKind::IndexBuffer:
        if (_buffers.erase(handle)) {
            glDeleteBuffers(1, &handle);
            // Deleting a bound buffer unbinds it and frees its name for reuse. A stale cache entry
            // would make drawTriangles skip the bind for a new buffer given the same name.
            if (_elementBuffer == handle) _elementBuffer = 0;
            for (size_t i = 0; i < MAX_STREAMS; ++i)
                if (_streams[i].buffer == handle) _streamOn[i] = false, _streams[i].buffer = 0;
        }
        break;
    case HandleKind::Texture:
        if (_textures.erase(handle)) glDeleteTextures(1, &handle);
        break;
    case HandleKind::Program:
        if (_programs.erase(handle)) {
            glDeleteProgram(handle);
            if (_program == handle) _program = 0;
        }
        break;
    }
}

int GlDevice::uniformLocation(GpuHandle program, const char* name) {
    if (contextLost() || !_programs.count(program)) return -1;
    return glGetUniformLocation(program, name);
}

void GlDevice::useProgram(GpuHandle program) {
    if (contextLost() || program == _program) return;
    glUseProgram(program);
    _program = program;
}

// The setters write to the program current at the call, so useProgram must come first. The
// location guard lets callers pass on the -1 that uniformLocation returns for a name it does not
// find.
void GlDevice::setUniform(int location, float value) {
    if (location >= 0 && !contextLost()) glUniform1f(location, value);
}
void GlDevice::setUniform(int location, int value) {
    if (location >= 0 && !contextLost()) glUniform1i(location, value);
}
void GlDevice::setUniform(int location, const glm::vec3& value) {
    if (location >= 0 && !contextLost()) glUniform3fv(location, 1, glm::value_ptr(value));
}
void GlDevice::setUniform(int location, const glm::vec4& value) {
    if (location >= 0 && !contextLost()) glUniform4fv(location, 1, glm::value_ptr(value));
}
void GlDevice::setUniform(int location, const glm::mat3& value) {
    // GL_FALSE means no transposing: glm already stores matrices column by column, as GL expects.
    if (location >= 0 && !contextLost()) glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlDevice::setUniform(int location, const glm::mat4& value) {
    if (location >= 0 && !contextLost()) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlDevice::setUniformArray(int location, std::span<const glm::vec4> values) {
    if (location >= 0 && !contextLost() && !values.empty())
        glUniform4fv(location, GLsizei(values.size()), glm::value_ptr(values[0]));
}
void GlDevice::setUniformArray(int location, std::span<const glm::vec3> values) {
    if (location >= 0 && !contextLost() && !values.empty())
        glUniform3fv(location, GLsizei(values.size()), glm::value_ptr(values[0]));
}

void GlDevice::bindTexture(int unit, GpuHandle texture, const SamplerState& sampler) {
    if (contextLost() || unit < 0) return;
    glActiveTexture(GL_TEXTURE0 + GLenum(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    if (texture == 0) return;
    GLint mag = sampler.smooth ? GL_LINEAR : GL_NEAREST;
    // Only the minifying filter can use mip levels, so mag stays plain linear or nearest.
    GLint min = sampler.mipmaps ? (sampler.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
    GLint wrap = sampler.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Sampling is stored in the texture object, not the unit: a texture bound twice with different
    // samplers uses the later settings in both places.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlDevice::setVertexStreams(std::span<const VertexStream> streams) {
    if (contextLost()) return;
    std::array<bool, MAX_STREAMS> wanted{};
    for (const VertexStream& s : streams) {
        // A skipped stream leaves its location unwanted, so the loop at the end switches that
        // attribute off.
        if (s.location >= MAX_STREAMS || s.buffer == 0) continue;
        wanted[s.location] = true;
        if (_streamOn[s.location] && _streams[s.location] == s) continue;
        glBindBuffer(GL_ARRAY_BUFFER, s.buffer);
        // GL takes stride and offset in bytes: a stride of 8 floats and an offset of 3 become 32
        // and 12. The call also captures the buffer bound just above.
        glVertexAttribPointer(s.location, s.components, GL_FLOAT, GL_FALSE, GLsizei(s.strideFloats * sizeof(float)),
                              reinterpret_cast<const void*>(uintptr_t(s.offsetFloats) * sizeof(float)));
        if (!_streamOn[s.location]) glEnableVertexAttribArray(s.location);
        _streams[s.location] = s;
        _streamOn[s.location] = true;
    }
    for (GLuint i = 0; i < MAX_STREAMS; ++i)
        if (_streamOn[i] && !wanted[i]) {
            glDisableVertexAttribArray(i);
            _streamOn[i] = false;
        }
}

void GlDevice::drawTriangles(GpuHandle indexBuffer, uint32_t firstIndex, uint32_t count) {
    if (contextLost() || indexBuffer == 0 || count == 0) return;
    if (_elementBuffer != indexBuffer) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        _elementBuffer = indexBuffer;
    }
    // The start is a byte offset into the index buffer: firstIndex 6 gives 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(firstIndex) * sizeof(uint32_t)));
}

void GlDevice::setBlend(bool enabled, BlendFactor src, BlendFactor dst) {
    if (contextLost()) return;
    if (_blend != int(enabled)) {
        enabled ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        _blend = int(enabled);
    }
    // Factors are left alone while blending is off; GL keeps them, so switching back on with the
    // same ones costs only glEnable.
    if (enabled && (!_factorsValid || src != _src || dst != _dst)) {
        glBlendFunc(factor(src), factor(dst));
        _src = src;
        _dst = dst;
        _factorsValid = true;
    }
}

void GlDevice::setDepth(bool test, bool write) {
    if (contextLost()) return;
    if (_depthTest != int(test)) {
        test ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        _depthTest = int(test);
    }
    if (_depthWrite != int(write)) {
        glDepthMask(write ? GL_TRUE : GL_FALSE);
        _depthWrite = int(write);
    }
}

void GlDevice::setCull(CullMode mode) {
    if (contextLost() || _cull == int(mode)) return;
    if (mode == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(mode == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    _cull = int(mode);
}

void GlDevice::setViewport(int width, int height) {
    if (!contextLost()) glViewport(0, 0, width, height);
}

void GlDevice::clear(const glm::vec4& rgba) {
    if (contextLost()) return;
    if (_depthWrite != 1) {
        glDepthMask(GL_TRUE); // clearing depth needs depth writes
        // Keeps the cache true, so that a later setDepth without writing really switches the mask
        // off again.
        _depthWrite = 1;
    }
    glClearColor(rgba.r, rgba.g, rgba.b, rgba.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool GlDevice::copyTextureToFrame(GpuHandle texture, int width, int height) {
    if (contextLost() || width <= 0 || height <= 0 || !_textures.count(texture)) return false;
    // The frame being drawn to need not be framebuffer 0, so its name is asked for.
    GLint frame = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    if (!_copyFramebuffer) glGenFramebuffers(1, &_copyFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _copyFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The texture's first row is the picture's top; the frame's first row is its bottom.
    if (complete) glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Detached so that this framebuffer does not keep the texture's storage alive after its
    // deletion.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // Reading returns to the drawn frame, where readPixels takes its pixels from.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(frame));
    return complete;
}

std::optional<platform::Bitmap> GlDevice::readPixels(int width, int height) {
    if (contextLost() || width <= 0 || height <= 0) return std::nullopt;
    platform::Bitmap out(width, height);
    std::vector<uint8_t> rows(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = size_t(width) * 4;
    // GL delivers the bottom row first: with height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + size_t(height - 1 - y) * stride, stride, out.data() + size_t(y) * stride);
    return out;
}

} // namespace gfx
