#pragma once
// The part of a UI component that a "scale" tween drives: its 3D matrix, its
// size for the pivot, and a text label's alignment.
#include <glm/mat4x4.hpp>

#include <string>

namespace quadrel {

class ITweenComponent {
public:
    virtual ~ITweenComponent() = default;
    /// The component's 3D transform matrix.
    virtual glm::dmat4 matrix3D() const = 0;
    /// Writes the component's 3D transform matrix.
    virtual void setMatrix3D(const glm::dmat4& matrix) = 0;
    /// Width in the component's own units.
    virtual double componentWidth() const = 0;
    /// Height in the component's own units.
    virtual double componentHeight() const = 0;
    /// A text label's alignment style ("left", "right", ...); "" for other components.
    virtual std::string textAlign() const { return ""; }
};

} // namespace quadrel
