#pragma once
// Test aid. Every test runs in a fresh world of its own (see tests/TestMain.cpp).
// A suite that builds costly state once for all its tests (SetUpTestSuite) calls
// SharedWorld::ForThisSuite() there: its tests then share the suite's world, which
// is made before SetUpTestSuite and dropped after TearDownTestSuite.
namespace quadrel {

class SharedWorld {
public:
    /// The running suite's tests share one world.
    static void ForThisSuite() { flag() = true; }
    /// Whether the running suite asked for a shared world.
    static bool Shared() { return flag(); }
    /// A new suite starts: its tests get worlds of their own unless it asks otherwise.
    static void NewSuite() { flag() = false; }

private:
    static bool& flag() {
        static bool shared = false;
        return shared;
    }
};

} // namespace quadrel
