#pragma once

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

// Runs the routines of components; a routine belongs to one component.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; returns 0 when it finished there.
    RoutineId start(Routine routine, Component* owner);
    void stop(RoutineId id);
    void stopOwner(const Component* owner);
    void stopAll();
    bool isRunning(RoutineId id) const {
        auto it = entries_.find(id);
        return it != entries_.end() && !it->second.cancelled;
    }
    size_t count() const;

    // The frame's clock; waits armed from now on measure from it. Real-time waits measure the
    // engine's wall clock in seconds (WallClock::seconds).
    void setClock(int frame, double time, double unscaledTime);
    // The frame's routine step, and the end-of-frame step.
    void resumeFrame(int frame, double time, double unscaledTime);
    void resumeEndOfFrame(int frame);

    static RoutineScheduler* running() { return running_; }
    Component* currentOwner() const { return currentOwner_; }

  private:
    struct Entry {
        Routine::Handle handle;
        Component* owner = nullptr;
        Handle<Component> ownerLife;
        Wait wait;
        int setFrame = 0;
        double deadline = 0.0;
        bool running = false;    // inside its own resume: its frame must not be destroyed yet
        bool cancelled = false;  // stopped while running; removed when it suspends
    };
    // Resumes one routine; false when it has ended (and was removed).
    bool resume(RoutineId id);
    void arm(Entry& e);
    void destroyEntry(std::map<RoutineId, Entry>::iterator it);

    std::map<RoutineId, Entry> entries_;
    RoutineId nextId_ = 1;
    int frame_ = 0;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    Component* currentOwner_ = nullptr;
    static inline RoutineScheduler* running_ = nullptr;
};

}  // namespace engine
