#pragma once
// The skin's drawing surface: premultiplied RGBA in floating point, painted
// with shapes (skin/Shape.h) and paints (skin/Paint.h). Every edge is
// anti-aliased from the shape's distance field, so pictures look the same at
// any size; soft edges give glows and shadows; a bevel lights a shape's rim
// from the top left like the catalogue's rendered icons.
#include "platform/Bitmap.h"
#include "skin/Paint.h"
#include "skin/Shape.h"

#include <vector>

namespace quadrel::skin {

class Canvas {
public:
    /// A transparent canvas of width x height pixels.
    Canvas(int width, int height);
    /// Width in pixels.
    int width() const { return _width; }
    /// Height in pixels.
    int height() const { return _height; }

    /// Paints the shape; soft > 0 blurs its edge over soft pixels either side.
    void fill(const Shape& shape, const Paint::Fn& paint, double soft = 0);
    /// Paints the shape in one colour.
    void fill(const Shape& shape, glm::dvec4 colour, double soft = 0);
    /// A soft shadow of the shape, moved by offset and blurred by blur pixels.
    void shadow(const Shape& shape, glm::dvec2 offset, double blur, glm::dvec4 colour);
    /// Lights the rim of the shape (depth pixels deep): the edges that face the
    /// top left brighten, those facing the bottom right darken, by up to strength.
    void bevel(const Shape& shape, double depth, double strength);
    /// A gloss: white fading from alpha top at the top of box to 0 at its middle, inside shape.
    void gloss(const Shape& shape, double top);
    /// Paints every pixel with paint over what is there.
    void cover(const Paint::Fn& paint);

    /// The straight (not premultiplied) colour of a pixel.
    glm::dvec4 pixel(int x, int y) const;
    /// The canvas as 8-bit RGBA.
    platform::Bitmap toBitmap() const;

private:
    // Composites straight colour c with coverage a over pixel i.
    void over(size_t i, glm::dvec4 c, double a);
    template <class F> void eachPixel(const Shape::Box& box, F&& f);

    int _width, _height;
    std::vector<glm::vec4> _pixels; // premultiplied
};

} // namespace quadrel::skin
