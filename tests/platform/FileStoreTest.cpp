#include "platform/FileStore.h"
#include "platform/StoreFormat.h"
#include "support/FsyncSpy.h"
#include "support/ChildWait.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::FileStore;
using platform::FsyncSpy;
using platform::ChildWait;
using platform::waitForChild;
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

// Runs body in a child process with its standard error caught in errFile; the child is
// killed after limitSeconds, so a body that blocks fails the test instead of hanging it.
// The child's exit code, or -1 when a signal ended it.
int runInChild(const std::function<int()>& body, int limitSeconds, const fs::path& errFile) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(static_cast<unsigned>(limitSeconds));
        const int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) ::dup2(fd, STDERR_FILENO);
        ::_exit(body());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A listening-ready Unix socket bound at path, open while the object lives.
struct BoundSocket {
    int fd = -1;
    explicit BoundSocket(const fs::path& path) {
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~BoundSocket() {
        if (fd >= 0) ::close(fd);
    }
};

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
             fs::resize_file((writeFile(p, "QDST"), p), FileStore::MAX_FILE_BYTES + 1);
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

TEST_F(FileStoreTest, AStoreFileThatIsNoRegularFileIsRefusedAtOnceAndTheStoreStartsEmpty) {
    // Each of these stands where the store file should be. A named pipe opened for reading
    // would wait for a writer for ever: the store must start at once, empty, and say why.
    std::unique_ptr<BoundSocket> socket;
    struct Case {
        const char* what;
        const char* logged;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"named pipe", "a named pipe, not a regular file", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"symlink to a named pipe", "a named pipe, not a regular file",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
             fs::create_symlink(dir / "pipe", p);
         }},
        {"symlink to a character device", "a character device, not a regular file",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"socket", "a socket, not a regular file", [&](const fs::path& p) {
             socket = std::make_unique<BoundSocket>(p);
             ASSERT_GE(socket->fd, 0);
         }},
    };
    const fs::path errFile = dir / "child-stderr";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(file);
        // The alarm is a hang guard: a store that blocks on the odd file never ends by itself.
        const int code = runInChild([&] {
            FileStore store("quadrel/results", file.string());
            if (!store.keys().empty()) return 1;
            return store.set("after", "ok") ? 0 : 2;
        }, 120, errFile);
        const std::string log = TestFiles::read(errFile);
        // Stop here when the child failed: opening the odd file in this process could block it too.
        ASSERT_EQ(code, 0) << (code == -1 ? "the store blocked until it was killed" : "the store was not empty and writable");
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("moved aside"), std::string::npos) << log;
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular) << "the new file took the odd one's place";
        EXPECT_EQ(open()->get("after"), "ok");
        EXPECT_NE(fs::symlink_status(file.string() + ".corrupt").type(), fs::file_type::not_found)
            << "the odd file is kept aside for a look";
        socket.reset();
        fs::remove(file);
        fs::remove(file.string() + ".corrupt");
        fs::remove(dir / "pipe");
    }
}

TEST_F(FileStoreTest, AWriteIsDoneOnlyOnceItsFolderIsSynced) {
    FsyncSpy spy;
    auto store = open();
    ASSERT_TRUE(store->set("a", "1"));
    EXPECT_TRUE(spy.synced(dir.string())) << "the rename must be made durable";
    EXPECT_TRUE(spy.synced(file.string())) << "the file's bytes must be made durable";

    // A folder that cannot be synced: the file may already hold the new bytes, but a
    // power cut could take the rename back, so the write is not reported as done.
    spy.failFolders(true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store->set("b", "2"));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("cannot sync the folder"), std::string::npos) << log;
    EXPECT_NE(log.find("a power cut may take the write back"), std::string::npos) << log;
    EXPECT_EQ(store->get("b"), "2") << "the change holds for this run";

    spy.failFolders(false);
    EXPECT_TRUE(store->set("c", "3")) << "the next write carries the change";
    EXPECT_EQ(contentOf(*open()), (Entries{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

TEST_F(FileStoreTest, CreateFoldersMakesEachLevelAndSyncsItIntoItsParent) {
    FsyncSpy spy;
    std::string error;
    const fs::path nested = dir / "one" / "two" / "three";
    ASSERT_TRUE(FileStore::createFolders(nested.string() + "/", error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    for (const fs::path& parent : {dir, dir / "one", dir / "one" / "two"})
        EXPECT_TRUE(spy.synced(parent.string())) << parent << " does not yet hold its new folder durably";
    EXPECT_FALSE(spy.synced(fs::path(dir).parent_path().string())) << "a folder that was there is left alone";

    const int before = spy.folderSyncs();
    EXPECT_TRUE(FileStore::createFolders(nested.string(), error)) << "folders already there are fine";
    EXPECT_EQ(spy.folderSyncs(), before) << "nothing new, nothing to sync";

    writeFile(dir / "file", "x");
    EXPECT_FALSE(FileStore::createFolders((dir / "file" / "sub").string(), error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;

    spy.failFolders(true);
    EXPECT_FALSE(FileStore::createFolders((dir / "four").string(), error)) << "made, but not durably";
    EXPECT_TRUE(fs::is_directory(dir / "four"));
    EXPECT_NE(error.find("power cut"), std::string::npos) << error;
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
    // A write is four steps (made, written, closed, renamed); the writer stops itself at a seeded step of
    // its second to twentieth write, so the kill lands at every step in turn and after a finished version.
    std::uniform_int_distribution<int> stopAtStep(5, 80);
    uint64_t onFile = 0;
    int cutMidWrite = 0;
    const int rounds = 15;
    for (int round = 0; round < rounds; ++round) {
        committed->store(onFile);
        const int stopAt = stopAtStep(rng);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int steps = 0;
            FileStore::ObserveWriteSteps([&](FileStore::WriteStep) {
                if (++steps == stopAt) std::raise(SIGSTOP);
            });
            FileStore store("quadrel/results", file.string());
            auto current = store.get("v");
            uint64_t v = current ? versionOf(*current) : 0;
            for (;;) {
                ++v;
                if (!store.set("v", versionValue(v))) ::_exit(3);
                committed->store(v);
            }
        }
        // The writer stops itself at its step, however busy the machine is, and is killed there.
        const ChildWait stop = waitForChild(pid, WUNTRACED);
        ASSERT_TRUE(stop.got == pid && WIFSTOPPED(stop.status))
            << "round " << round << ": the writer did not stop at step " << stopAt << ", status " << stop.status;
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed, status " << status;
        ASSERT_GT(committed->load(), onFile) << "round " << round << ": the writer finished no version";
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
