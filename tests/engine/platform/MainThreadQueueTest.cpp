#include "engine/platform/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(MainThreadQueueTest, JobsFromOtherThreadsRunOnTheMainLoopInArrivalOrder) {
    MainThreadQueue queue;
    constexpr int perThread = 5000;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> fromA, fromB;
    int offMainLoop = 0;
    auto producer = [&](std::vector<int>& into) {
        return std::thread([&queue, &into, &offMainLoop, mainThread] {
            for (int i = 0; i < perThread; ++i)
                queue.post([&into, &offMainLoop, mainThread, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMainLoop;
                    into.push_back(i);
                });
        });
    };
    std::thread a = producer(fromA);
    std::thread b = producer(fromB);
    // The main loop drains while both threads are still posting.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (fromA.size() + fromB.size() < 2 * perThread &&
           std::chrono::steady_clock::now() < deadline)
        queue.drain();
    a.join();
    b.join();
    queue.drain();

    std::vector<int> expected(perThread);
    for (int i = 0; i < perThread; ++i) expected[i] = i;
    EXPECT_EQ(fromA, expected);
    EXPECT_EQ(fromB, expected);
    EXPECT_EQ(offMainLoop, 0);

    // A job posted by the worker before the main loop posts its own runs first.
    std::vector<std::string> order;
    std::atomic<bool> posted{false};
    std::thread worker([&] {
        queue.post([&] { order.push_back("worker"); });
        posted = true;
    });
    while (!posted) std::this_thread::yield();
    queue.post([&] { order.push_back("main"); });
    worker.join();
    EXPECT_TRUE(order.empty()) << "jobs ran before the drain";
    queue.drain();
    EXPECT_EQ(order, (std::vector<std::string>{"worker", "main"}));
}

TEST(MainThreadQueueTest, JobsPostedDuringADrainWaitForTheNext) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 3) queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pending(), 1u);
}

TEST(MainThreadQueueTest, AThrowingJobLeavesTheRestQueuedInOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    queue.post([&] { ran.push_back(1); });
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ran.push_back(3); });
    queue.post([&] { ran.push_back(4); });
    EXPECT_THROW(queue.drain(), std::runtime_error);
    queue.post([&] { ran.push_back(5); });
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4, 5}));
}

}  // namespace
}  // namespace engine
