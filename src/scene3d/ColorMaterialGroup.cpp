/*
 * Keeps one colour and alpha and passes each write on to the shared materials in its list. Members
 * brought in through add keep their own values until the next write, while create starts them with
 * the group's.
 */
#include "scene3d/ColorMaterialGroup.h"

#include <algorithm>

namespace quadrel {

std::shared_ptr<gfx::ColorMaterial> ColorMaterialGroup::create() {
    auto material = std::make_shared<gfx::ColorMaterial>(_color, float(_alpha));
    material->setAlphaThreshold(ALPHA_THRESHOLD);
    add(material);
    return material;
}

void ColorMaterialGroup::add(std::shared_ptr<gfx::ColorMaterial> material) {
    if (material) _materials.push_back(std::move(material));
}

void ColorMaterialGroup::remove(const gfx::ColorMaterial* material) {
    const auto at =
        std::find_if(_materials.begin(), _materials.end(), [&](const auto& m) { return m.get() == material; });
    if (at != _materials.end()) _materials.erase(at);
}

void ColorMaterialGroup::setColor(uint32_t rgb) {
    _color = rgb;
    for (auto& m : _materials) m->setColor(rgb);
}

void ColorMaterialGroup::setAlpha(double a) {
    // Stored even when members ignore it: getProperty reports it and create still uses it.
    // Clearing the ignore flag later does not hand it out; that takes another write.
    _alpha = a;
    if (_ignoreAlpha) return;
    for (auto& m : _materials) m->setAlpha(float(a));
}

double ColorMaterialGroup::getProperty(std::string_view name) const {
    if (name == "color") return _color;
    if (name == "alpha") return _alpha;
    return 0;
}

void ColorMaterialGroup::setProperty(std::string_view name, double value) {
    if (name == "color") setColor(uint32_t(value));
    else if (name == "alpha") setAlpha(value);
}

} // namespace quadrel
