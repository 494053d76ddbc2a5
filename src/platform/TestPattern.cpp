/*
 * Builds a fixed set of coloured triangles once and redraws it on request. init compiles and links
 * the shaders, then uploads the vertices and records their layout in a vertex array; draw needs
 * only that array, the program and the vertex count. The program handle doubles as the success
 * flag: while it is zero, draw stops after the clear.
 */
#include "platform/TestPattern.h"

#include "platform/Log.h"

#include <epoxy/gl.h>

#include <iterator>
#include <utility>
#include <vector>

namespace platform {

namespace {

#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr const char* VERSION = "#version 300 es\n";
#else
constexpr const char* VERSION = "#version 330 core\n";
#endif

// Written to compile both as GLSL 3.30 core and GLSL ES 3.00.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec3 aColour;
out vec3 vColour;
void main() {
    vColour = aColour;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// GLSL ES has no default float precision in fragment shaders, so the precision line is required
// there; desktop GLSL accepts it without effect.
constexpr const char* FRAGMENT_SOURCE = R"(
precision mediump float;
in vec3 vColour;
out vec4 fragColour;
void main() {
    fragColour = vec4(vColour, 1.0);
}
)";

// Five packed floats, 20 bytes. The attribute offsets in init and the shader's locations must
// change along with this layout.
struct Vertex {
    float x, y;      // clip space
    float r, g, b;
};

// Stage fractions (x right, y down) to clip space (x right, y up).
Vertex vertexAt(double fx, double fy, uint32_t rgba) {
    // The corner (0.25, 0.95) becomes (-0.5, -0.9). The lowest byte, alpha, is dropped because the
    // fragment shader writes 1.0.
    return {static_cast<float>(fx * 2 - 1), static_cast<float>(1 - fy * 2), ((rgba >> 24) & 0xFF) / 255.0f,
            ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f};
}

// Returns 0 with the driver's log in error on failure; otherwise the caller owns the shader and
// must delete it.
unsigned compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    // The version line must come before the rest of the shader, so it goes in as the first of two
    // strings, which GL joins.
    const char* parts[] = {VERSION, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

TestPattern::~TestPattern() {
    if (_program) glDeleteProgram(_program);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool TestPattern::init(std::string* error) {
    std::string reason;
    // Captures reason by reference, so reason must be filled in before this is called.
    auto fail = [&]() {
        Log::error("test pattern: %s", reason.c_str());
        if (error) *error = reason;
        return false;
    };
    GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SOURCE, reason);
    if (!vs) return fail();
    GLuint fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SOURCE, reason);
    if (!fs) {
        glDeleteShader(vs);
        return fail();
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        reason = std::string("program link failed: ") + log;
        glDeleteProgram(_program);
        // Zero keeps draw from using the deleted program and the destructor from deleting it
        // again.
        _program = 0;
        return fail();
    }

    std::vector<Vertex> vertices;
    const int bars = static_cast<int>(std::size(BARS));
    for (int i = 0; i < bars; ++i) {
        const double x0 = static_cast<double>(i) / bars, x1 = static_cast<double>(i + 1) / bars;
        const uint32_t c = BARS[i];
        // Two triangles make each bar. Bar 1 of 4 spans 0.25 to 0.5, and neighbours compute their
        // shared edge by the same division, so no gap opens.
        for (auto [fx, fy] : {std::pair{x0, 0.0}, {x1, 0.0}, {x0, BARS_HEIGHT}, {x1, 0.0}, {x1, BARS_HEIGHT},
                              {x0, BARS_HEIGHT}})
            vertices.push_back(vertexAt(fx, fy, c));
    }
    const uint32_t corners[3] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF};
    for (int i = 0; i < 3; ++i) vertices.push_back(vertexAt(TRIANGLE[i][0], TRIANGLE[i][1], corners[i]));
    // Four bars of 6 vertices plus the triangle's 3 make 27.
    _vertexCount = static_cast<int>(vertices.size());

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    // Colour starts 8 bytes in, after the two position floats. The call also ties the currently
    // bound buffer to this attribute, so _vbo must still be bound.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void TestPattern::draw(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Earlier drawing may have left these on. They are not restored, so later code that needs
    // depth testing or blending must enable it again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(((BACKGROUND >> 24) & 0xFF) / 255.0f, ((BACKGROUND >> 16) & 0xFF) / 255.0f,
                 ((BACKGROUND >> 8) & 0xFF) / 255.0f, (BACKGROUND & 0xFF) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_program) return;   // init failed: the clear colour alone shows that much
    glUseProgram(_program);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, _vertexCount);
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace platform
