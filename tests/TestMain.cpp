// The test executables' entry point: every test runs in a fresh world of its
// own, so no state of the game outlives the test that made it. A suite that
// shares costly state across its tests says so (support/SharedWorld.h) and then
// has one world from before its set-up to after its tear-down.
#include "platform/World.h"
#include "support/SharedWorld.h"

#include <gtest/gtest.h>

namespace {

using quadrel::SharedWorld;

class FreshWorlds : public testing::EmptyTestEventListener {
    // Before SetUpTestSuite, and after TearDownTestSuite.
    void OnTestSuiteStart(const testing::TestSuite&) override {
        SharedWorld::NewSuite();
        platform::World::Begin();
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override { platform::World::End(); }
    // Before the fixture is made, and after it is gone.
    void OnTestStart(const testing::TestInfo&) override {
        if (!SharedWorld::Shared()) platform::World::Begin();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        if (!SharedWorld::Shared()) platform::World::End();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshWorlds);
    return RUN_ALL_TESTS();
}
