#pragma once
// A set of colour materials that change colour together, as the slice-axis
// handles' marks and arrows do. Writing the colour gives it to every member;
// writing the alpha too, unless the group ignores alpha (its members then keep
// alphas of their own).
//
// Tween properties: "color" and "alpha".
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/ColorMaterial.h"
#include "tween/ITweenTarget.h"

namespace quadrel {

class ColorMaterialGroup : public ITweenTarget {
public:
    /// Fragments of a member less opaque than this are discarded.
    static constexpr float ALPHA_THRESHOLD = 0.1f;

    /// Makes a colour material of the group's colour and alpha, adds it and returns it.
    std::shared_ptr<gfx::ColorMaterial> create();
    /// Appends a member.
    void add(std::shared_ptr<gfx::ColorMaterial> material);
    /// Takes out the first occurrence of material; nothing when it is absent.
    void remove(const gfx::ColorMaterial* material);
    /// The members in order.
    const std::vector<std::shared_ptr<gfx::ColorMaterial>>& materials() const { return _materials; }

    /// 0xRRGGBB (0 at first); writing it colours every member.
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb);
    /// 1 at first; writing it gives it to every member unless the group ignores alpha.
    double alpha() const { return _alpha; }
    void setAlpha(double a);
    /// Off at first.
    bool ignoreAlpha() const { return _ignoreAlpha; }
    void setIgnoreAlpha(bool ignore) { _ignoreAlpha = ignore; }

    /// "color" or "alpha"; 0 for any other name.
    double getProperty(std::string_view name) const override;
    /// Writes "color" or "alpha"; other names are ignored.
    void setProperty(std::string_view name, double value) override;

private:
    uint32_t _color = 0;
    double _alpha = 1;
    bool _ignoreAlpha = false;
    std::vector<std::shared_ptr<gfx::ColorMaterial>> _materials;
};

} // namespace quadrel
