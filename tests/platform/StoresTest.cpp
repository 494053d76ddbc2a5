/*
 * Checks the registry that hands out named stores, kept either in files under a data folder or in
 * memory. A test first picks the mode with setDataDir or useMemory, then opens stores by name;
 * either call starts the registry afresh, so a later open gives a new instance. The mode outlives
 * a single test, which is why the fixture puts it back at the end.
 */
#include "platform/Stores.h"
#include "platform/FileStore.h"
#include "support/FsyncSpy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using platform::Stores;

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and takes it away afterwards.
struct StoresTest : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        // mkdtemp writes the final name over the X characters in place, so it needs a writable
        // string, and dir can be set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "quadrel-stores-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        Stores::useMemory();   // the registry is process-wide: leave it as other tests expect
        // With an error code remove_all reports a failure there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

} // namespace

TEST_F(StoresTest, NamesOutsideTheFixedAlphabetAreRefused) {
    Stores::useMemory();
    // The last name is nine bytes long with a nul in the middle; its explicit length keeps the
    // part after the nul in the test.
    const std::string refused[] = {
        "", "/quadrel/results", "quadrel/../results", "..", "Quadrel/results", "quadrel.results",
        "quadrel results", "quadrel\\results", "quadrel/r\xc3\xa9sultats", std::string("quadrel\0x", 9),
    };
    // isValidName and open must agree: a refused name gives a null store, not an exception.
    for (const auto& name : refused) {
        EXPECT_FALSE(Stores::isValidName(name)) << name;
        EXPECT_EQ(Stores::open(name), nullptr) << name;
    }
    for (const char* name : {"quadrel/results", "quadrel/settings", "quadrel/achievements", "a-b_c/9"}) {
        EXPECT_TRUE(Stores::isValidName(name)) << name;
        EXPECT_NE(Stores::open(name), nullptr) << name;
    }
}

TEST_F(StoresTest, SameNameSameInstanceAndOneFilePerStore) {
    Stores::setDataDir((dir / "nested" / "data").string());   // made when missing
    auto results = Stores::open("quadrel/results");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(Stores::open("quadrel/results"), results);
    EXPECT_NE(Stores::open("quadrel/settings"), results);
    // The file must be there as soon as set returns, with no closing or flushing call in between.
    results->set("~items~", "");
    EXPECT_TRUE(fs::exists(dir / "nested" / "data" / "quadrel-results.store"));
    // The slash turns into a dash in the file name, so both names would lead to
    // quadrel-results.store. The dash is legal in a name; this one is refused because the other
    // store has the file.
    EXPECT_EQ(Stores::open("quadrel-results"), nullptr) << "two stores writing one file would destroy each other";

    Stores::setDataDir((dir / "nested" / "data").string());   // a fresh start reads the file back
    auto again = Stores::open("quadrel/results");
    // results still holds the old instance, so the new one cannot have the same address by chance.
    EXPECT_NE(again, results);
    // An empty value is not a missing one: a lost key would give an empty optional, which does not
    // equal "".
    EXPECT_EQ(again->get("~items~"), "");
}

TEST_F(StoresTest, TheDataFolderMadeOnFirstStartIsSyncedIntoItsParent) {
    platform::FsyncSpy spy;
    Stores::setDataDir((dir / "nested" / "data").string());
    // Two folders are made here, nested and data. A new folder's entry lives in its parent, so
    // both dir and nested need a sync.
    EXPECT_TRUE(spy.synced(dir.string())) << "a power cut could take back the new folder and every store in it";
    EXPECT_TRUE(spy.synced((dir / "nested").string()));

    // From here on folder syncs fail. That must be logged but must not stop the data folder from
    // being used.
    spy.failFolders(true);
    ::testing::internal::CaptureStderr();
    Stores::setDataDir((dir / "other").string());
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("stores: the data folder"), std::string::npos) << log;
    EXPECT_NE(log.find("cannot sync the folder"), std::string::npos) << log;
    spy.failFolders(false);
    auto store = Stores::open("quadrel/results");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->set("~items~", "")) << "the stores work on in the folder that was made";
}

TEST_F(StoresTest, MemoryStoresLeaveNoFiles) {
    Stores::setDataDir(dir.string());
    Stores::useMemory();
    auto store = Stores::open("quadrel/settings");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->set("data", "1/0.5/1/0.5/0/1/0"));
    EXPECT_EQ(dynamic_cast<platform::FileStore*>(store.get()), nullptr);
    // The folder was the data folder for a moment, yet neither that nor the write in memory mode
    // may leave anything in it.
    EXPECT_TRUE(fs::is_empty(dir));
    Stores::setDataDir("");   // refused: the stores stay in memory
    // Getting the same instance back shows that the refused call did not reset the registry
    // either.
    EXPECT_EQ(Stores::open("quadrel/settings"), store);
    EXPECT_TRUE(Stores::dataDir().empty());
    Stores::useMemory();
    EXPECT_FALSE(Stores::open("quadrel/settings")->get("data").has_value()) << "useMemory starts afresh";
}
