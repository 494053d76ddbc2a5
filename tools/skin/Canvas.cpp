/*
 * Paints antialiased shapes into a float buffer whose colours are stored multiplied by their
 * alpha. A shape is called with a point and gives a signed distance in pixels, negative inside;
 * coverage() turns that into opacity. All painting ends in over(), so later calls lie on top of
 * earlier ones. pixel() and toBitmap() divide the alpha out again.
 */
#include "skin/Canvas.h"

#include <algorithm>
#include <cmath>

namespace quadrel::skin {

using glm::dvec2;
using glm::dvec4;

namespace {

double coverage(double d, double soft) {
    if (soft <= 0) return std::clamp(0.5 - d, 0.0, 1.0);
    const double t = std::clamp((soft - d) / (2 * soft), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

} // namespace

// Negative sizes become 0, giving an empty canvas.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _pixels(size_t(_width) * _height, glm::vec4(0)) {}

// Visits the box plus a pixel of margin, clipped to the canvas, and samples at pixel centres.
template <class F> void Canvas::eachPixel(const Shape::Box& box, F&& f) {
    const int x0 = std::max(0, int(std::floor(box.x0)) - 1), y0 = std::max(0, int(std::floor(box.y0)) - 1);
    const int x1 = std::min(_width, int(std::ceil(box.x1)) + 1), y1 = std::min(_height, int(std::ceil(box.y1)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(size_t(y) * _width + x, dvec2(x + 0.5, y + 0.5));
}

void Canvas::over(size_t i, dvec4 c, double a) {
    a *= c.a;
    if (a <= 0) return;
    glm::vec4& d = _pixels[i];
    const float k = float(1 - a);
    d = glm::vec4(float(c.r * a) + d.r * k, float(c.g * a) + d.g * k, float(c.b * a) + d.b * k, float(a) + d.a * k);
}

void Canvas::fill(const Shape& shape, const Paint::Fn& paint, double soft) {
    if (shape.empty()) return;
    // A soft edge reaches soft pixels outside the shape, so the box grows with it or the blur
    // would be cut off.
    eachPixel(shape.bounds().grown(soft + 1), [&](size_t i, dvec2 p) {
        const double a = coverage(shape(p), soft);
        if (a > 0) over(i, paint(p), a);
    });
}

void Canvas::fill(const Shape& shape, dvec4 colour, double soft) { fill(shape, Paint::solid(colour), soft); }

void Canvas::shadow(const Shape& shape, dvec2 offset, double blur, dvec4 colour) {
    fill(shape.moved(offset), colour, blur);
}

void Canvas::bevel(const Shape& shape, double depth, double strength) {
    if (shape.empty() || depth <= 0) return;
    const dvec2 light = glm::normalize(dvec2(-0.55, -1.0));
    eachPixel(shape.bounds(), [&](size_t i, dvec2 p) {
        const double d = shape(p);
        const double a = coverage(d, 0);
        // Only the band within depth of the edge is shaded.
        if (a <= 0 || -d > depth) return;
        const double h = 0.5;
        // Samples one pixel apart, so a true distance field gives a length near 1; the power below
        // cuts 0.9 to 0.43.
        const dvec2 g(shape(p + dvec2(h, 0)) - shape(p - dvec2(h, 0)), shape(p + dvec2(0, h)) - shape(p - dvec2(0, h)));
        const double len = glm::length(g);
        if (len < 1e-9) return;
        const double facing = glm::dot(g / len, light); // the outward normal towards the light
        const double t = 1 - std::clamp(-d / depth, 0.0, 1.0);
        // Where two parts of a shape meet, the field bends and its gradient
        // shrinks: fade the bevel there instead of drawing a seam.
        const double straight = std::pow(std::clamp(len / (2 * h), 0.0, 1.0), 8);
        // Squaring t fades the effect quickly inwards: halfway through the band a quarter is left.
        // Edges facing the upper left lighten, the others darken.
        const double amount = strength * t * t * facing * straight;
        if (amount > 0) over(i, dvec4(1, 1, 1, 1), a * amount);
        else over(i, dvec4(0, 0, 0.05, 1), a * -amount * 0.8);
    });
}

void Canvas::gloss(const Shape& shape, double top) {
    if (shape.empty()) return;
    const Shape::Box& b = shape.bounds();
    const double y0 = b.y0, y1 = (b.y0 + b.y1) * 0.5;
    fill(shape, [=](dvec2 p) {
        // White fades from top at the upper edge to nothing at mid-height; the 1e-9 keeps a box
        // without height from dividing by zero.
        const double t = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-9), 0.0, 1.0);
        return dvec4(1, 1, 1, top * (1 - t) * (1 - t));
    });
}

void Canvas::cover(const Paint::Fn& paint) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) over(size_t(y) * _width + x, paint(dvec2(x + 0.5, y + 0.5)), 1);
}

dvec4 Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return dvec4(0);
    const glm::vec4& p = _pixels[size_t(y) * _width + x];
    // Nothing painted here, so there is no alpha to divide by.
    if (p.a <= 0) return dvec4(0);
    return dvec4(p.r / p.a, p.g / p.a, p.b / p.a, p.a);
}

platform::Bitmap Canvas::toBitmap() const {
    platform::Bitmap out(_width, _height, 0);
    uint8_t* d = out.data();
    auto byte = [](double v) { return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // Stored half-opaque red (0.5, 0, 0, 0.5) reads back as (1, 0, 0, 0.5) and becomes
            // bytes 255, 0, 0, 128.
            const dvec4 c = pixel(x, y);
            const uint8_t a = byte(c.a);
            const size_t i = (size_t(y) * _width + x) * 4;
            // Fully transparent pixels are stored as 0, so equal pictures give equal bytes.
            d[i] = a ? byte(c.r) : 0;
            d[i + 1] = a ? byte(c.g) : 0;
            d[i + 2] = a ? byte(c.b) : 0;
            d[i + 3] = a;
        }
    return out;
}

} // namespace quadrel::skin
