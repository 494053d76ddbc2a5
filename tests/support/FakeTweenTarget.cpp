/*
 * Reading an unknown name gives 0 and adds no entry; every write counts, even of an unchanged
 * value.
 */
#include "support/FakeTweenTarget.h"

namespace quadrel {

double FakeTweenTarget::getProperty(std::string_view name) const {
    auto it = values.find(name);
    return it == values.end() ? 0.0 : it->second;
}

void FakeTweenTarget::setProperty(std::string_view name, double value) {
    values[std::string(name)] = value;
    ++writes;
}

} // namespace quadrel
