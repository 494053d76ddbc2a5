#pragma once
// What the game view reads and marks in the stored results of the object it
// plays: the best score shown in the player's panel, and the opened mark a
// tutorial object gets when its game starts.
#include <cstdint>
#include <string>

namespace quadrel {

class IObjectRecords {
public:
    virtual ~IObjectRecords() = default;
    /// The best score stored for the object (its complete name), or -1 when it has none.
    virtual int32_t getScore(const std::string& item) const = 0;
    /// The object's state bits (ResultState), 0 when it has none.
    virtual uint32_t getState(const std::string& item) const = 0;
    /// Stores the object's state bits.
    virtual void setState(const std::string& item, uint32_t state) = 0;
};

} // namespace quadrel
