#include "platform/FileStore.h"
#include "platform/StoreFormat.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using platform::FileStore;
using platform::StoreFormat;
using platform::TestFiles;

namespace fs = std::filesystem;
using Entries = std::map<std::string, std::string>;

namespace {

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

Entries contentOf(const platform::LocalStore& store) {
    Entries out;
    for (const auto& key : store.keys()) out[key] = *store.get(key);
    return out;
}

struct FileStoreTest : ::testing::Test {
    fs::path dir;
    fs::path file;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "quadrel-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = dir / "quadrel-results.store";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::unique_ptr<FileStore> open() { return std::make_unique<FileStore>("quadrel/results", file.string()); }
};

// The value written as version v: its number, then bytes that depend on v, of a length
// that changes with v, so a file mixing two versions cannot pass for either.
std::string versionValue(uint64_t v) {
    std::string s = std::to_string(v) + ":";
    const size_t len = 50000 + (v * 7919) % 150000;
    s.reserve(s.size() + len);
    for (size_t i = 0; i < len; ++i) s.push_back(static_cast<char>((v * 31 + i * 17) & 0xFF));
    return s;
}

uint64_t versionOf(const std::string& value) { return std::strtoull(value.c_str(), nullptr, 10); }

} // namespace

TEST_F(FileStoreTest, ReopenGivesTheSameContentWithAnyBytes) {
    const Entries content = {
        {"~items~", "Folder/Object"},
        {std::string("k\0ey", 4), std::string("\0\xff\n\r", 4)},
        {"", "empty key"},
        {"empty value", ""},
        {"Line\nBreak", "stars,0,4;pads,1,12;"},
    };
    {
        auto store = open();
        for (const auto& [k, v] : content) ASSERT_TRUE(store->set(k, v));
        store->set("gone", "soon");
        store->remove("gone");
    }
    EXPECT_EQ(contentOf(*open()), content);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    auto store = open();
    store->clear();
    EXPECT_TRUE(contentOf(*open()).empty()) << "a clear is written through too";
}

TEST_F(FileStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string good = StoreFormat::encode({{"~experience~", "12"}, {"a", "3/1/950/6/2"}});
    struct Case { const char* what; std::function<void(const fs::path&)> make; };
    const Case cases[] = {
        {"garbage", [](const fs::path& p) { writeFile(p, "this is not a store file at all"); }},
        {"truncated", [&](const fs::path& p) { writeFile(p, good.substr(0, good.size() - 5)); }},
        {"empty", [](const fs::path& p) { writeFile(p, ""); }},
        {"over the size cap", [](const fs::path& p) {
             fs::resize_file((writeFile(p, "QDST"), p), FileStore::kMaxFileBytes + 1);
         }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file.string() + ".corrupt");
        c.make(file);
        const bool isFile = fs::is_regular_file(file);
        const std::string before = isFile ? TestFiles::read(file) : "";
        auto store = open();
        EXPECT_TRUE(store->keys().empty());
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(fs::exists(file.string() + ".corrupt"));
        if (isFile) {
            EXPECT_EQ(TestFiles::read(file.string() + ".corrupt"), before) << "the bad bytes are kept for a look";
        }
        EXPECT_TRUE(store->set("after", "ok")) << "the store works on after the move";
        EXPECT_EQ(open()->get("after"), "ok");
        fs::remove_all(file);
    }
}

TEST_F(FileStoreTest, TheNewestCorruptCopyIsKept) {
    writeFile(file, "first bad");
    open();
    writeFile(file, "second bad");
    open();
    EXPECT_EQ(TestFiles::read(file.string() + ".corrupt"), "second bad");
}

TEST_F(FileStoreTest, UnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    writeFile(file, "bad, but maybe the player's only copy");
    fs::create_directories(file.string() + ".corrupt/occupied");   // rename onto a full folder fails
    auto store = open();
    EXPECT_FALSE(store->set("key", "value"));
    EXPECT_EQ(store->get("key"), "value") << "the change still holds for this run";
    EXPECT_EQ(TestFiles::read(file), "bad, but maybe the player's only copy");
}

TEST_F(FileStoreTest, WriteIntoAMissingFolderFailsAndKeepsTheValue) {
    FileStore store("quadrel/results", (dir / "missing" / "x.store").string());
    EXPECT_FALSE(store.set("key", "value"));
    EXPECT_EQ(store.get("key"), "value");
}

TEST_F(FileStoreTest, WriteThroughSurvivesAKillAtAnyMoment) {
    // The child writes version after version; after each completed set it publishes the
    // version in shared memory. Whenever it is killed, the file must hold exactly the
    // last completed version or the one being written, complete and intact.
    auto* committed = static_cast<std::atomic<uint64_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(committed, MAP_FAILED);
    new (committed) std::atomic<uint64_t>(0);
    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> killAfterUs(500, 40000);
    uint64_t onFile = 0;
    int cutMidWrite = 0;
    const int rounds = 15;
    for (int round = 0; round < rounds; ++round) {
        committed->store(onFile);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileStore store("quadrel/results", file.string());
            auto current = store.get("v");
            uint64_t v = current ? versionOf(*current) : 0;
            for (;;) {
                ++v;
                if (!store.set("v", versionValue(v))) ::_exit(3);
                committed->store(v);
            }
        }
        // Let the writer finish at least one version this round, however busy the
        // machine is, then kill it at a random moment of its later writes.
        const uint64_t before = committed->load();
        for (int waited = 0; committed->load() == before && waited < 10000; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;
        if (fs::exists(file.string() + ".tmp")) ++cutMidWrite;
        if (!fs::exists(file)) {
            ASSERT_EQ(committed->load(), 0u) << "round " << round << ": a completed write left no file";
            continue;
        }
        Entries entries;
        std::string error;
        ASSERT_TRUE(StoreFormat::decode(TestFiles::read(file), entries, error)) << "round " << round << ": " << error;
        ASSERT_EQ(entries.size(), 1u);
        const uint64_t v = versionOf(entries["v"]);
        const uint64_t done = committed->load();
        ASSERT_TRUE(v == done || v == done + 1) << "round " << round << ": file holds " << v << ", last done " << done;
        ASSERT_EQ(entries["v"], versionValue(v)) << "round " << round << ": version " << v << " is not whole";
        ASSERT_GE(v, onFile) << "a version went back";
        onFile = v;
    }
    ::munmap(committed, sizeof(std::atomic<uint64_t>));
    EXPECT_GE(onFile, static_cast<uint64_t>(rounds)) << "the writer barely wrote; the kills proved little";
    EXPECT_EQ(open()->get("v"), versionValue(onFile));
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    RecordProperty("versions", std::to_string(onFile));
    RecordProperty("killsMidWrite", cutMidWrite);
}
