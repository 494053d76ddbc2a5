#pragma once
// Bounds how deep the condition and term parsers descend, so that a hostile text
// cannot exhaust the stack while parsing, evaluating or destroying its tree. One
// guard lives on the stack of each Parse call.
namespace quadrel {

class NestingGuard {
public:
    /// The most elements on one path from the root of a condition text down.
    static constexpr int MAX_DEPTH = 32;

    /// Enters one level; throws ConditionError when that is deeper than MAX_DEPTH.
    NestingGuard();
    /// Leaves the level.
    ~NestingGuard();
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    static thread_local int sDepth;
};

} // namespace quadrel
