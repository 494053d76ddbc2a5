#pragma once
// What the catalogue's conditions read of the stored results: the experience of the items under a
// name prefix. The results store answers it; a condition is handed it at each evaluation.
#include <cstdint>
#include <string>

namespace quadrel {

class IExperienceSource {
public:
    virtual ~IExperienceSource() = default;
    /// The summed experience of the finished items whose name starts with items, -1 when there is none.
    virtual int32_t sumExperiences(const std::string& items) const = 0;
    /// The smallest experience of the catalogue objects whose name starts with items, 2147483647 when
    /// none matches.
    virtual int32_t minExperiences(const std::string& items) const = 0;
};

} // namespace quadrel
