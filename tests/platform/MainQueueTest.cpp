/*
 * Checks that posted tasks run in posting order, and not before drain() is called.
 */
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

using platform::MainQueue;

TEST(MainQueue, RunsTasksFromOtherThreadsInOrderOnDrain) {
    MainQueue queue;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) queue.post([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs before the main thread drains";
    EXPECT_EQ(queue.drain(), 100u);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
}

TEST(MainQueue, TaskPostedDuringDrainWaitsForNextDrainAndThrowsAreContained) {
    MainQueue queue;
    int runs = 0;
    queue.post([&] { throw std::runtime_error("boom"); });
    queue.post([&] { ++runs; queue.post([&] { ++runs; }); });
    // The throwing task counts as run and does not stop the one after it. A task posted from
    // inside a task waits, so one that keeps posting itself cannot hold drain() forever.
    EXPECT_EQ(queue.drain(), 2u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
    queue.drain();
    EXPECT_EQ(runs, 2);
}
