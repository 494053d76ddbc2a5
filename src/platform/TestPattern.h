#pragma once
// A picture drawn through the GL pipeline to show that rendering works: a
// background clear, four colour bars across the top half and a triangle whose
// corners are red, green and blue across the bottom half, shaded in between.
// Needs a current GL 3.3 core (or ES 3.0) context.
#include <cstdint>
#include <string>

namespace platform {

class TestPattern {
public:
    /// Colours as 0xRRGGBBAA.
    static constexpr uint32_t BACKGROUND = 0x203040FF;
    static constexpr uint32_t BARS[4] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    /// The bars fill the top BARS_HEIGHT of the stage, side by side at equal widths.
    static constexpr double BARS_HEIGHT = 0.4;
    /// Triangle corners as fractions of the stage (x right, y down): bottom
    /// left red, bottom right green, top blue.
    static constexpr double TRIANGLE[3][2] = {{0.25, 0.95}, {0.75, 0.95}, {0.5, 0.5}};

    TestPattern() = default;
    /// Deletes the GL objects; the context they were made in must still be current.
    ~TestPattern();
    TestPattern(const TestPattern&) = delete;
    TestPattern& operator=(const TestPattern&) = delete;

    /// Compiles the shaders and uploads the geometry; false (reason in error) on failure.
    bool init(std::string* error = nullptr);
    /// Clears the default framebuffer and draws the pattern over width x height pixels.
    void draw(int width, int height);

private:
    unsigned _program = 0, _vao = 0, _vbo = 0;
    int _vertexCount = 0;
};

} // namespace platform
