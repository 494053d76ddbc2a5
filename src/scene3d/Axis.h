#pragma once
// One slice axis of a box figure: along its direction only the cell layers
// inside an interval [lower, upper) are shown, so that the player can look
// into the figure. It keeps that interval and the range of layers the game has
// opened so far on all three axes (the lowest layer and one past the highest),
// and the positions of the interval's two arrows along the axis, which glide
// to the mark of a new end. The game view makes three (numbers 0, 1, 2 for x,
// y, z), hangs them into the figure's cell container, steps their ends from
// its keys, widens them as pads open new layers, and clips the figure to the
// intervals.
//
// The game keeps every axis invisible and out of its pointer chain, so no
// handle is ever drawn or touched: the axis builds no handle geometry (marks,
// arrow cubes and their materials) and has no pointer handling; its arrows are
// positions along the axis only.
//
// Tween properties: "lowerArrow" and "upperArrow", the arrows' positions along
// the axis.
#include <array>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "gfx/Node.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class Axis : public gfx::Node, public ITweenTarget {
public:
    /// Layer indices (or limits) per axis x, y, z.
    using Layers = std::array<int32_t, 3>;

    /// Seconds an arrow takes to glide to the mark of a new end.
    static constexpr double ARROW_GLIDE = 0.5;

    /// The axis number (0 x, 1 y, 2 z) of the figure's box [boxMin, boxMax] with counts cells per axis;
    /// letters names its direction first, then the two others ("xyz", "yxz", "zyx"). The opened range starts
    /// as lowest and limits (copies), the interval as their entries at number, the arrows at their marks.
    /// Built by make_shared: its arrows glide by tweens of itself.
    Axis(const glm::dvec3& boxMin, const glm::dvec3& boxMax, const std::array<uint32_t, 3>& counts,
         std::string letters, uint32_t number, uint32_t color, uint32_t highlightColor, const Layers& lowest,
         const Layers& limits);

    /// Makes value the lower end and glides the lower arrow to its mark; false (and nothing) when it is the end.
    bool setMin(int32_t value);
    /// Makes value the upper end and glides the upper arrow to its mark; false (and nothing) when it is the end.
    bool setMax(int32_t value);
    /// Writes this axis's lower end into lower and its upper end into upper, both at the axis number only.
    void getMinMax(Layers& lower, Layers& upper) const;
    /// Takes the newly opened range: an end that sat on the edge of the old range follows it to the new
    /// edge, an end moved inward stays; then the ends are set (setMin, setMax).
    void setMinMax(const Layers& lowest, const Layers& limits);

    /// The interval of this axis.
    int32_t lower() const { return _lower; }
    int32_t upper() const { return _upper; }
    /// The opened range on all three axes.
    const Layers& lowest() const { return _lowest; }
    const Layers& limits() const { return _limits; }
    /// 0 for x, 1 for y, 2 for z; the letters as given.
    uint32_t number() const { return _number; }
    const std::string& letters() const { return _letters; }
    /// The normal and the highlight colour of the handles.
    uint32_t color() const { return _color; }
    uint32_t highlightColor() const { return _highlightColor; }
    /// Where mark i (0 to the cell count) stands along the axis, in the figure's cell coordinates.
    double markPosition(int32_t i) const;
    /// The arrows' present positions along the axis.
    double lowerArrow() const { return _lowerArrow; }
    double upperArrow() const { return _upperArrow; }

    /// "lowerArrow" or "upperArrow"; 0 for any other name.
    double getProperty(std::string_view name) const override;
    /// Writes "lowerArrow" or "upperArrow"; other names are ignored.
    void setProperty(std::string_view name, double value) override;

private:
    void glide(const char* arrow, int32_t mark);

    std::string _letters;
    uint32_t _number;
    glm::dvec3 _boxMin, _boxMax;
    std::array<uint32_t, 3> _counts;
    int32_t _lower, _upper;
    Layers _lowest, _limits;
    uint32_t _color, _highlightColor;
    double _lowerArrow, _upperArrow;
};

} // namespace quadrel
