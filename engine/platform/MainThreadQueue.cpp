/*
 * Passes jobs between threads through one locked list, which drain() empties a batch at a time.
 */
#include "engine/platform/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::post(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
}

std::size_t MainThreadQueue::drain() {
    std::deque<Job> batch;
    {
        std::lock_guard lock(mutex_);
        // Jobs run from the local batch with the mutex free, so a job can call post() without
        // deadlock.
        batch.swap(jobs_);
    }
    std::size_t ran = 0;
    while (!batch.empty()) {
        Job job = std::move(batch.front());
        batch.pop_front();
        try {
            if (job) job();
        } catch (...) {
            std::lock_guard lock(mutex_);
            // The rest go ahead of newer jobs: if A of A, B, C posts D and throws, B, C, D remain.
            // A is not retried.
            jobs_.insert(jobs_.begin(), std::make_move_iterator(batch.begin()),
                         std::make_move_iterator(batch.end()));
            throw;
        }
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
}

}  // namespace engine
