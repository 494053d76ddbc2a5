#pragma once
// What the belt asks of the floor stage it hands pads to: a point to drop a
// pad at.
#include <glm/vec4.hpp>

namespace quadrel {

class IDropArea {
public:
    virtual ~IDropArea() = default;
    /// A random point of the stage where a pad may be dropped (each call draws from the run's random source).
    virtual glm::dvec4 getRandomPosition() const = 0;
};

} // namespace quadrel
