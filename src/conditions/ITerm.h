#pragma once
// A numeric term of a condition's comparison.

namespace quadrel {

class ITerm {
public:
    virtual ~ITerm() = default;
    /// The term's value, read anew at every call (stored results included).
    virtual double evaluate() = 0;
};

} // namespace quadrel
