#pragma once
// What the choice screens offer when the player taps an object: every level
// and mode it lists once it has been finished or when it carries no condition;
// else only its default level and mode (all of them when it names no default).
#include <cstdint>
#include <string>
#include <vector>

namespace quadrel {

class IPadDesc;
class Results;

class StartOffer {
public:
    /// Works out the offer for object from its stored experience.
    StartOffer(const IPadDesc& object, const Results& results);
    /// Whether one player has finished the object at least once.
    bool completed() const { return _completed; }
    /// Whether the defaults are ignored (finished, or no condition at all).
    bool ignoreDefault() const { return _ignoreDefault; }
    /// The offered levels as a bit mask.
    uint32_t levels() const { return _levels; }
    /// The offered mode ids.
    const std::vector<std::string>& modes() const { return _modes; }
    /// The default mode: the object's, else its first mode ("" when it lists none).
    const std::string& defaultMode() const { return _defaultMode; }

private:
    bool _completed = false;
    bool _ignoreDefault = false;
    uint32_t _levels = 0;
    std::vector<std::string> _modes;
    std::string _defaultMode;
};

} // namespace quadrel
