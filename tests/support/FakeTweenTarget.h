#pragma once
// A tween target for tests: named numbers in a map, optionally acting as a
// sound channel ("volume") or as a UI component with a 3D matrix ("scale").
#include "tween/ITweenComponent.h"
#include "tween/ITweenTarget.h"

#include <map>
#include <string>

namespace quadrel {

class FakeTweenTarget : public ITweenTarget, public ITweenComponent {
public:
    enum class Kind { Plain, SoundChannel, Component };
    explicit FakeTweenTarget(Kind kind = Kind::Plain) : _kind(kind) {}

    double getProperty(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;
    bool isSoundChannel() const override { return _kind == Kind::SoundChannel; }
    ITweenComponent* tweenComponent() override { return _kind == Kind::Component ? this : nullptr; }

    glm::dmat4 matrix3D() const override { return matrix; }
    void setMatrix3D(const glm::dmat4& m) override { matrix = m; }
    double componentWidth() const override { return width; }
    double componentHeight() const override { return height; }
    std::string textAlign() const override { return align; }

    /// The value of a property, 0 when it was never written.
    double operator[](const std::string& name) const { return getProperty(name); }

    std::map<std::string, double, std::less<>> values;
    int writes = 0;
    glm::dmat4 matrix{1.0};
    double width = 100, height = 40;
    std::string align;

private:
    Kind _kind;
};

} // namespace quadrel
