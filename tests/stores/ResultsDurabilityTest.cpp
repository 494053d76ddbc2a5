#include "stores/Results.h"

#include "platform/FileStore.h"
#include "support/ChildWait.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <random>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quadrel;

namespace {

// Result n of the writer: always a new object, so what landed can be told from what did not.
std::string objectOf(uint64_t n) { return "Folder+object" + std::to_string(n); }
int32_t starsOf(uint64_t n) { return int32_t(1 + n % 3); }
int32_t scoreOf(uint64_t n) { return int32_t(100 + n); }

// The results found in the store, checked against the results the writer added: results
// 0 .. count-1 whole, in order, and the running total counting exactly those. Returns count.
uint64_t wholeResults(const Results& r) {
    const auto& items = r.items();
    uint32_t stars = 0;
    for (uint64_t n = 0; n < items.size(); ++n) {
        EXPECT_EQ(items[n], objectOf(n));
        EXPECT_EQ(r.getExperience(objectOf(n)), starsOf(n)) << objectOf(n);
        EXPECT_EQ(r.getScore(objectOf(n)), scoreOf(n)) << objectOf(n);
        EXPECT_EQ(r.get4Stars(objectOf(n)), int32_t(n % 5)) << objectOf(n);
        EXPECT_EQ(r.getGoldStars(objectOf(n)), int32_t(n % 2)) << objectOf(n);
        stars += uint32_t(starsOf(n));
    }
    EXPECT_EQ(r.experience(), stars) << "the running total counts a result whose record is not there, or misses one "
                                        "that is";
    return items.size();
}

} // namespace

TEST(ResultsOnDisk, AResultKilledWhileItIsWrittenLandsWholeOrNotAtAll) {
    // A child adds result after result to a results store on disk and publishes, in shared
    // memory, how many have returned. It is killed at a random moment, mostly inside a write
    // (the writes are nearly all it does); the store read back then holds every result that
    // returned, perhaps the one under way, and nothing of a result in part.
    platform::ScratchDir dir;
    const std::string path = dir.path() + "/quadrel-results.store";
    auto* added = static_cast<std::atomic<uint64_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<uint64_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(added, MAP_FAILED);
    new (added) std::atomic<uint64_t>(0);
    std::mt19937 rng(20260517);
    // A result is one write of four steps (made, written, closed, renamed); the writer stops itself at a
    // seeded step of its second to twentieth result, so the kill lands at every step in turn.
    std::uniform_int_distribution<int> stopAtStep(5, 80);
    uint64_t onDisk = 0;
    const int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        added->store(onDisk);
        const int stopAt = stopAtStep(rng);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int steps = 0;
            platform::FileStore::ObserveWriteSteps([&](platform::FileStore::WriteStep) {
                if (++steps == stopAt) std::raise(SIGSTOP);
            });
            Results results(std::make_shared<platform::FileStore>(Results::STORE_NAME, path));
            for (uint64_t n = results.items().size();; ++n) {
                results.addResult(objectOf(n), starsOf(n), scoreOf(n), int32_t(n % 5), int32_t(n % 2));
                added->store(n + 1);
            }
        }
        // The writer stops itself at its step, however busy the machine is, and is killed there.
        const platform::ChildWait stop = platform::waitForChild(pid, WUNTRACED);
        ASSERT_TRUE(stop.got == pid && WIFSTOPPED(stop.status))
            << "the writer did not stop at step " << stopAt << ", status " << stop.status;
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed, status " << status;
        ASSERT_GT(added->load(), onDisk) << "the writer added no result";

        Results again(std::make_shared<platform::FileStore>(Results::STORE_NAME, path));
        const uint64_t found = wholeResults(again);
        const uint64_t done = added->load();
        ASSERT_TRUE(found == done || found == done + 1) << found << " results found, " << done << " returned";
        ASSERT_FALSE(::testing::Test::HasFailure());
        onDisk = found;
    }
    ::munmap(added, sizeof(std::atomic<uint64_t>));
    EXPECT_GE(onDisk, uint64_t(rounds)) << "the writer barely wrote; the kills proved little";
}
