#pragma once
// The parts sequence shared by the compound conditions and terms. Interface is
// ICompoundCondition or ICompoundTerm, Part the type of its parts, Self the
// concrete class, whose instances add takes apart.
#include <cstdint>
#include <memory>
#include <vector>

namespace quadrel {

template <class Interface, class Part, class Self>
class CompoundParts : public Interface {
public:
    /// Appends part; a Self is taken apart and its parts appended in order.
    void add(std::shared_ptr<Part> part) override {
        if (auto* same = dynamic_cast<Self*>(part.get())) {
            const auto parts = same->_parts; // a copy: part may be this very object
            _parts.insert(_parts.end(), parts.begin(), parts.end());
        } else {
            _parts.push_back(std::move(part));
        }
    }
    /// The number of parts.
    int32_t length() const override { return static_cast<int32_t>(_parts.size()); }
    /// Part i; throws std::out_of_range outside 0..length()-1.
    std::shared_ptr<Part> getPart(int32_t i) const override { return _parts.at(static_cast<size_t>(i)); }
    /// Replaces part i; throws std::out_of_range outside 0..length()-1.
    void setPart(int32_t i, std::shared_ptr<Part> part) override { _parts.at(static_cast<size_t>(i)) = std::move(part); }

protected:
    std::vector<std::shared_ptr<Part>> _parts;
};

} // namespace quadrel
