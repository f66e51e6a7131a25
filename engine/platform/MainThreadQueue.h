#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Hands work from any thread to the main loop. Services post their callbacks here, so game code
// only ever runs them on the main loop, in the order they arrived.
class MainThreadQueue {
  public:
    using Job = std::function<void()>;

    // Any thread.
    void post(Job job);

    // Main loop: runs the jobs posted before the call, oldest first. Jobs they post wait for the
    // next drain, so a callback that posts again cannot keep the frame from ending. If a job
    // throws, the ones after it stay queued in order. Returns how many jobs ran.
    std::size_t drain();

    std::size_t pending() const;
    // Drops every job not yet run.
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<Job> jobs_;
};

}  // namespace engine
